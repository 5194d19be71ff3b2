#pragma once
// A task point: a trigger volume where the controlled member (tagged "Player", on foot or the car's
// body while driving) does a short task: it plays TaskAnim there, the screen may fade, the level's
// next dialogue line may show, family members may set off walking, and two timed waves switch
// scene objects on and off (waitTime and LateWaitTime seconds of game time after arrival). The
// joystick is hidden on arrival; the second wave gives it back, or the dialogue's close does when
// the task opened a talk.
//
// A task done from the car (OnCar) brakes the car for 2 seconds. The dashboard hides while it
// stands and comes back when it rides again, unless a talk held in the car is open then: that
// talk's close gives it back.
//
// Walkers are started only once: with a talk they set off when it closes (the dialogue box's
// WalkAfterChat, set only when the task opened a talk), without one at once. A task marked
// Dialogue whose talk has no line left to show is reported and acts as one without a talk, so
// neither the walkers nor the joystick wait for a close that never comes.
//
// Beyond the bare rule: when StandAt is set, the member who arrives on foot takes its place and
// facing, so that the task's clip plays at the stove (or the sink) and not wherever the member
// crossed into the volume.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class AnimationController;
class ChatBox;
class GameManager;
class Reference;

// A family member sent walking by a task point.
struct AIWalk {
  ObjectRef Model;        // a member with a navigation agent and a NavMeshTest
  ObjectRef Destination;  // handed to its NavMeshTest as target
  static void describe(RecordBuilder<AIWalk>& r) {
    r.field("Model", &AIWalk::Model).field("Destination", &AIWalk::Destination);
  }
};

class KitchenTask : public Component {
 public:
  fd::Ref<GameManager> GM;  // looked up on the first frame
  fd::Ref<Reference> Ref;  // the scene's single Reference, looked up on the first frame
  std::vector<ObjectRef> EnableObjects;      // active waitTime s after arrival
  std::vector<ObjectRef> DisableObject;      // inactive waitTime s after arrival
  std::vector<ObjectRef> LateEnableObjects;  // active LateWaitTime s after arrival
  std::vector<ObjectRef> LateDisableObject;  // inactive LateWaitTime s after arrival
  bool Dialogue = false;   // arrival shows the level's next dialogue line
  ClipAsset TaskAnim;      // the arriving member plays the state of this name
  bool OnCar = false;      // done from the car: braked for 2 s, then released
  float waitTime = 0;      // seconds to the first wave
  float LateWaitTime = 0;  // seconds to the second wave
  bool WalkAfterTalk = false;
  bool fade = false;       // arrival starts the level controller's screen fade
  std::vector<AIWalk> WalkModels;
  ObjectRef StandAt;       // optional: where the arriving member stands for the task

  void Enable();
  void Disable();
  void LateEnables();
  void LateDisables();
  void RideAgain();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<KitchenTask>& t);

 private:
  Routine TaskSequence();
  GameManager* gm();
  ChatBox* chat_box() const;
  AnimationController* member_animator() const;
  void talk_and_walk();
  void send_walkers(bool at_once) const;
  void stand_at(SceneObject& member) const;

  bool awaits_talk_ = false;  // the last arrival opened a talk, whose close gives the controls back
};

}  // namespace fd
