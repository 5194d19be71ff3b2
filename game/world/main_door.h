#pragma once
// A door that simply stands open while the member is near: while a body tagged "Player" stays in
// this object's trigger volume, HouseDoor's leaf holds "open"; when one leaves it shuts. Other
// bodies are ignored.
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class MainDoor : public Component {
 public:
  ObjectRef HouseDoor;  // carries the leaf's animation controller with the bool "open"

  void start() override;
  void on_trigger_stay(SceneObject& other) override;
  void on_trigger_exit(SceneObject& other) override;

  static void describe(TypeBuilder<MainDoor>& t);

 private:
  void set_open(bool open) const;
};

}  // namespace fd
