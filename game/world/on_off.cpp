#include "game/world/on_off.h"

#include "engine/scene/world.h"

namespace fd {

void OnOff::KroOnOff() {
  SceneObject* used = get(ObjectUsed);
  FD_CHECK_OR_REPORT(used, "ObjectUsed is empty, so the toggle switches nothing");
  // Its own flag, not whether it shows: under an inactive parent the toggle still flips it.
  used->set_active(!used->active_self());
}

void OnOff::describe(TypeBuilder<OnOff>& t) {
  t.field("ObjectUsed", &OnOff::ObjectUsed);
  t.op("KroOnOff", &OnOff::KroOnOff);
}

}  // namespace fd
