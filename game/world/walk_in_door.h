#pragma once
// What the three walk-in doors share (OpenDoor, CloseDoor, OpenCloseDoor): a trigger volume on this
// object that swings `Door` by the bools of its animation controller as bodies come and go, with a
// list to switch on and a list to switch off. Unlike the doors of the home there is no button and no
// scripted pass: a gate or a shop door that opens as somebody walks into it.
//
// The gate controller (assets/anim/controllers/gate.json) has the bools "In" and "Out" (set by an
// OpenDoor, cleared by a CloseDoor) and "Open" (held by an OpenCloseDoor).
#include <string_view>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class AnimationController;

class WalkInDoor : public Component {
 public:
  ObjectRef Door;                    // carries the leaf's animation controller
  std::vector<ObjectRef> EnableObj;  // switched on by Enables
  std::vector<ObjectRef> DisableObj; // switched off by Disables

  void Enables();
  void Disables();

  void start() override;

 protected:
  // Sets one bool of the leaf (the door's sound plays when a shut leaf starts to open).
  void set_door(std::string_view parameter, bool open) const;

  template <class T>
  static void describe_walk_in(TypeBuilder<T>& t);

  static constexpr std::string_view kMember = "Player";
  static constexpr std::string_view kWalker = "OtherPlayers";

 private:
  AnimationController* leaf() const;
};

template <class T>
void WalkInDoor::describe_walk_in(TypeBuilder<T>& t) {
  using Objects = std::vector<ObjectRef>;
  t.field("Door", static_cast<ObjectRef T::*>(&WalkInDoor::Door))
      .field("EnableObj", static_cast<Objects T::*>(&WalkInDoor::EnableObj))
      .field("DisableObj", static_cast<Objects T::*>(&WalkInDoor::DisableObj));
  t.op("Enables", &T::Enables).op("Disables", &T::Disables);
}

}  // namespace fd
