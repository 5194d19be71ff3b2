#pragma once
// Controls a whole subtree of user-interface elements at once: its alpha multiplies into every
// element at and below it (nested groups multiply), `interactable` false stops every control at and
// below from acting (their pictures still block touches), and `blocks_raycasts` false lets touches
// pass through the subtree to whatever is under it. A disabled group has no effect. Alpha does not
// change hit testing: a fully transparent group still takes touches while it blocks raycasts.
#include "engine/anim/interface_channels.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace fd {

class CanvasGroup : public Component, public AnimatedFade {
 public:
  float animated_alpha() const override { return alpha; }
  void set_animated_alpha(float a) override { alpha = a; }

  float alpha = 1.0f;
  bool interactable = true;
  bool blocks_raycasts = true;

  static void describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocks_raycasts);
  }
};

}  // namespace fd
