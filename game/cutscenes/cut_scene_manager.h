#pragma once
// The camera cut-scene sequencer of a level's opening, on the level controller's object. The level
// controller's CutSceneManagement enables it and calls SceneOn: the level's shot camera replaces the
// gameplay camera, looks at its target every frame and glides along its own axes while each motion's
// speed falls linearly to zero over the shot's SceneTime. A shot that ends by itself fades at
// SceneTime, gives the gameplay camera back under the cover and hands over: to the tutorial panel in
// level 0's first shot, to the level's instruction panel everywhere else.
//
// Speeds are used up in place and never restored; after SceneTime they turn negative and the camera
// drifts back until the sequencer is switched off. The start speeds are taken once, on the first
// frame, from the level's current shot, so a second showing starts from what the first one left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/type_info.h"
#include "game/core/game_manager.h"

namespace fd {

// One camera shot. Speeds are metres per second along the camera's own axes.
struct CameraClass {
  ObjectRef Camera;  // inactive except while the shot plays
  ObjectRef Target;  // looked at every frame
  std::string Status = "Off";  // "On" once shown; a label only
  bool StartingScene = false;  // ends by itself after SceneTime
  float SceneTime = 0;         // seconds: length of the shot and the time every motion takes to stop
  bool right = false, left = false, up = false, down = false, Forward = false, Back = false;
  float rightSpeed = 0, leftSpeed = 0, upSpeed = 0, downSpeed = 0, forwardSpeed = 0, backSpeed = 0;
  bool LookTarget = false;  // authored, not read: the camera always looks at Target

  static void describe(RecordBuilder<CameraClass>& r);
};

// The shots of one level, in order.
struct CameraNumber {
  std::vector<CameraClass> Cam;
  static void describe(RecordBuilder<CameraNumber>& r) { r.field("Cam", &CameraNumber::Cam); }
};

class CutSceneManager : public Component {
 public:
  std::vector<CameraNumber> CamNo;  // per level
  Ref<GameManager> GM;
  int32_t SceneNumber = 0;
  ObjectRef TempCam;  // the gameplay camera switched off while a shot plays
  // Start speeds of the six motions, taken on the first frame.
  float downSpeed = 0, upSpeed = 0, BackSpeed = 0, ForwardSpeed = 0, RightSpeed = 0, LeftSpeed = 0;

  void SceneOn();
  void StartingCutScene();
  void StartingSceneFader();

  void start() override;
  void update() override;

  static void describe(TypeBuilder<CutSceneManager>& t);

 private:
  GameManager* game();
  // The level's shot SceneNumber, or null (reported unless quiet) when the level has none.
  CameraClass* shot(bool quiet = false);
};

}  // namespace fd
