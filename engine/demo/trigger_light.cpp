#include "engine/demo/trigger_light.h"

#include "engine/scene/world.h"

namespace fd {

void TriggerLight::show() {
  if (MeshRenderer* r = world().get(lamp)) r->material = inside_ > 0 ? lit_material : unlit_material;
}

void TriggerLight::on_trigger_enter(SceneObject&) {
  ++inside_;
  show();
}

void TriggerLight::on_trigger_exit(SceneObject&) {
  if (inside_ > 0) --inside_;
  show();
}

// Physics sends no leave events to a disabled component, so it forgets who was inside.
void TriggerLight::on_disable() {
  inside_ = 0;
  show();
}

void TriggerLight::describe(TypeBuilder<TriggerLight>& t) {
  t.field("lamp", &TriggerLight::lamp)
      .field("litMaterial", &TriggerLight::lit_material)
      .field("unlitMaterial", &TriggerLight::unlit_material);
}

}  // namespace fd
