#pragma once
// What OutsideDoor and InsideDoor share: a box-shaped trigger volume in front of one side of a door
// of the home, with the mark where the member starts a pass through it. They differ only in the
// bool they set on the leaf (`parameter()`: "OpenO" or "OpenI"), which swings the leaf away from
// their side (assets/anim/controllers/door.json).
//
// While the member (tagged "Player") stays in the volume it points the door manager at this door and
// shows the open-door button; leaving hides the button. A walker (tagged "OtherPlayers") opens the
// leaf for a moment as it passes and shows no button.
//
// Beyond the bare rule, so that doors look right:
// - A walker's moment lasts while it stays in the volume and kCloseAfter seconds after its last stay
//   event (a walker crosses a volume in about a second; shutting 0.4 s after it came in would close
//   the leaf in its face).
// - The leaf stays open while the member's own pass through it runs: the walker's closing waits
//   until the pass is over.
// - While the manager runs a pass, the member's stay and exit events change nothing (door_manager.h).
#include <string_view>
#include <vector>

#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class AnimationController;
class Collider;
class DoorManager;
class GameManager;

class DoorVolume : public Component {
 public:
  std::vector<ObjectRef> Enables;   // made active when the member passes this door
  std::vector<ObjectRef> Disables;  // made inactive when the member passes this door
  Ref<AnimationController> DoorAnim;  // the leaf
  ObjectRef ObjPosition;            // the mark where the member starts the walk through
  Ref<DoorManager> DM;
  ObjectRef Player;                 // for this door's own OpenDoorProccess; cleared on the member's exit
  Ref<GameManager> GM;              // found on the first frame

  // The door's own pass, on its own Player: placed, walking at once, the lists 0.2 s later and the
  // leaf shut and the controls back 2 s later (the joystick and the button are left alone).
  void OpenDoorProccess();
  // The lists, when the minimap follows the door manager's member (not the car).
  void EnableObjects();
  void DisableObjects();
  // Enables without that test.
  void JustEnableDisables();
  // Shuts this door's own bool on the leaf.
  void CloseImmediate();

  // "OpenO" or "OpenI".
  virtual std::string_view parameter() const = 0;
  // The box-shaped trigger volume on this object, if any.
  Collider* box() const;

  void start() override;
  void on_trigger_enter(SceneObject& other) override;
  void on_trigger_stay(SceneObject& other) override;
  void on_trigger_exit(SceneObject& other) override;

  static constexpr float kCloseAfter = 0.4f;  // s a walker's opening lasts
  static constexpr float kListsDelay = 0.2f;  // s, the door's own pass

 protected:
  template <class T>
  static void describe_door(TypeBuilder<T>& t);

 private:
  Routine OwnPassClosing();
  bool member_follows_map() const;
  DoorManager* manager() const;
};

template <class T>
void DoorVolume::describe_door(TypeBuilder<T>& t) {
  using Objects = std::vector<ObjectRef>;
  t.field("Enables", static_cast<Objects T::*>(&DoorVolume::Enables))
      .field("Disables", static_cast<Objects T::*>(&DoorVolume::Disables))
      .field("DoorAnim", static_cast<Ref<AnimationController> T::*>(&DoorVolume::DoorAnim))
      .field("ObjPosition", static_cast<ObjectRef T::*>(&DoorVolume::ObjPosition))
      .field("DM", static_cast<Ref<DoorManager> T::*>(&DoorVolume::DM))
      .field("Player", static_cast<ObjectRef T::*>(&DoorVolume::Player))
      .field("GM", static_cast<Ref<GameManager> T::*>(&DoorVolume::GM));
  t.op("OpenDoorProccess", &T::OpenDoorProccess)
      .op("EnableObjects", &T::EnableObjects)
      .op("DisableObjects", &T::DisableObjects)
      .op("JustEnableDisables", &T::JustEnableDisables)
      .op("CloseImmediate", &T::CloseImmediate);
}

}  // namespace fd
