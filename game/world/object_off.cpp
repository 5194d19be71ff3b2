#include "game/world/object_off.h"

#include "engine/scene/world.h"

namespace fd {

void ObjectOff::on_enable() {
  // The first enable is the scene's own; a later one is the object shown again. A switch-off still
  // pending from the earlier showing would cut this one short.
  if (seen_enabled_ && Off && is_invoking("OffDestroyOrOff")) {
    cancel_invoke("OffDestroyOrOff");
    Stop = false;
  }
  seen_enabled_ = true;
}

void ObjectOff::update() {
  if (Stop) return;
  invoke("OffDestroyOrOff", timer);
  Stop = true;
}

void ObjectOff::OffDestroyOrOff() {
  if (DestroyObj) world().destroy(object().id());
  if (Off) {
    object().set_active(false);
    Stop = false;
  }
}

void ObjectOff::describe(TypeBuilder<ObjectOff>& t) {
  t.field("timer", &ObjectOff::timer)
      .field("DestroyObj", &ObjectOff::DestroyObj)
      .field("Off", &ObjectOff::Off)
      .field("Stop", &ObjectOff::Stop);
  t.op("OffDestroyOrOff", &ObjectOff::OffDestroyOrOff);
}

}  // namespace fd
