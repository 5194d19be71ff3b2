#pragma once
// A carry point: the controlled member (tagged "Player") steps in and takes up a tray, or a bag in
// one hand. The carrier gets the carry pose ("tray" with both hands, "OneHand" with one) and the
// joystick goes for DelayTime seconds of game time; then the next step of the level is switched on,
// the pose ends if DropTray is set, the level completes if Finish is set, the joystick comes back
// and the point removes itself.
//
// A point carries once: stepping out and in again while it runs starts nothing new.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class PickTray : public Component {
 public:
  ObjectRef Next;                        // made active when the carry ends
  std::vector<ObjectRef> EnableObjects;  // made active when the carry ends
  std::vector<ObjectRef> DisableObjects; // made inactive when the carry ends
  float DelayTime = 0;                   // seconds the carry takes
  bool DropTray = false;                 // every carry pose ("tray", "OneHand", "Tray") ends with the carry
  ObjectRef Character;                   // who carries; empty: whoever steps in
  bool OneHandTray = false;              // "OneHand" instead of "tray"
  bool Finish = false;                   // the end of the carry completes the level
  Ref<GameManager> GM;                   // looked up on the first frame

  void Enables();
  void Disables();
  void EnableDisables();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<PickTray>& t);

 private:
  bool carrying_ = false;
};

}  // namespace fd
