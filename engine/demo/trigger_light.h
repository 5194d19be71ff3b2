#pragma once
// A lamp worked by a trigger volume: while any body is inside this object's trigger collider,
// `lamp` shows `litMaterial`; once the last one has left it shows `unlitMaterial` again.
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class TriggerLight : public Component {
 public:
  Ref<MeshRenderer> lamp;
  MaterialAsset lit_material;
  MaterialAsset unlit_material;

  int inside() const { return inside_; }

  void on_trigger_enter(SceneObject& other) override;
  void on_trigger_exit(SceneObject& other) override;
  void on_disable() override;
  static void describe(TypeBuilder<TriggerLight>& t);

 private:
  void show();
  int inside_ = 0;  // bodies in the trigger now
};

}  // namespace fd
