/*
 * Keeps a slider's value, moves its fill and handle to match and calls its bindings. set_value
 * changes only the number, so apply_value has to run afterwards for the change to show.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"

namespace fd {

void Slider::set_value(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Compared after clamping, so dragging on past an end does not call the bindings again: 1.2 and
  // 1.5 both become 1.
  if (v == value) return;
  value = v;
  if (notify) call_bindings(world(), on_change, value);
}

// Clamps again because the public field can be set without set_value. Only anchors along the
// slider's axis change: a vertical slider at 0.25 has its fill from y 0.75 to 1 and its handle at
// 0.75.
void Slider::apply_value() const {
  float v = std::clamp(value, 0.0f, 1.0f);
  // Rect anchors grow downwards, so a vertical slider's value v sits at anchor 1 - v.
  if (SceneObject* f = get(fill)) {
    if (auto* r = f->get<UiRect>()) {
      if (vertical) {
        r->anchor_min.y = 1 - v;
        r->anchor_max.y = 1;
      } else {
        r->anchor_min.x = 0;
        r->anchor_max.x = v;
      }
    }
  }
  if (SceneObject* h = get(handle)) {
    if (auto* r = h->get<UiRect>()) {
      if (vertical) r->anchor_min.y = r->anchor_max.y = 1 - v;
      else r->anchor_min.x = r->anchor_max.x = v;
    }
  }
}

void Slider::release() { call_bindings(world(), on_release, value); }

void Slider::on_create() {
  report_bad_bindings(*this, "slider binding", "onChange", on_change, true);
  report_bad_bindings(*this, "slider binding", "onRelease", on_release, true);
}

void Slider::describe(TypeBuilder<Slider>& t) {
  t.field("value", &Slider::value)
      .field("interactable", &Slider::interactable)
      .field("vertical", &Slider::vertical)
      .field("fill", &Slider::fill)
      .field("handle", &Slider::handle)
      .field("onChange", &Slider::on_change)
      .field("onRelease", &Slider::on_release);
}

}  // namespace fd
