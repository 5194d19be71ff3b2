/*
 * Pairs touches with on-screen controls and runs the controls once per frame. begin_frame drops
 * stale holds, gives newly begun touches to free controls through taker, calls follow on the
 * joined controls with what they may see, and finally drops the holds of ended touches. The list
 * of joined controls and the list of holds carry over between frames as ids, so a destroyed
 * control is found missing by lookup rather than left as a dangling pointer.
 */
#include "engine/input/touch_control_system.h"

#include <algorithm>

#include "engine/input/touch_control.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace fd {
namespace {

// Whether a touch may reach a control through this element.
bool touchable(const UiNode& n) {
  return n.interactable && n.blocks && !(n.button && !n.button->interactable);
}

// Climbs the parent indices from `node` until it meets `ancestor` or passes the root, whose parent
// is negative. A node counts as below itself.
bool at_or_below(const UiLayout& layout, int node, int ancestor) {
  for (int i = node; i >= 0; i = layout.nodes[size_t(i)].parent) {
    if (i == ancestor) return true;
  }
  return false;
}

}  // namespace

void TouchControlSystem::join(TouchControl& control) {
  // Joining twice leaves one entry, so a control is not followed twice in a frame.
  if (std::find(controls_.begin(), controls_.end(), control.id()) == controls_.end()) controls_.push_back(control.id());
}

void TouchControlSystem::leave(TouchControl& control) {
  std::erase(controls_, control.id());
  std::erase_if(holds_, [&](const auto& h) { return h.second == control.id(); });
}

ComponentId TouchControlSystem::holder(int touch_id) const {
  for (const auto& [touch, control] : holds_) {
    if (touch == touch_id) return control;
  }
  return {};
}

bool TouchControlSystem::holds_any(ComponentId control) const {
  return std::any_of(holds_.begin(), holds_.end(), [&](const auto& h) { return h.second == control; });
}

ComponentId TouchControlSystem::taker(const World& world, const UiLayout& layout, const Touch& t) const {
  UiHit hit = hit_test(layout, t.x, t.y);
  ComponentId best;
  int best_node = -1;
  for (ComponentId id : controls_) {
    Component* c = world.get(id);
    if (!c || holds_any(id)) continue;
    int i = layout.find(c->object().id());
    // Node indices stand for drawing order, so the highest one wins. Starting from -1 lets this
    // single test also reject a negative index, which means the object has no node.
    if (i <= best_node) continue;  // not on screen, or under one already found
    const UiNode& n = layout.nodes[size_t(i)];
    if (!touchable(n) || !n.rect.contains(t.x, t.y)) continue;
    if (!hit.target.is_null() && !at_or_below(layout, hit.target_node, i)) continue;
    best = id;
    best_node = i;
  }
  return best;
}

void TouchControlSystem::begin_frame(World& world) {
  const std::vector<Touch> touches = world.input().next_touches();
  const UiSystem* ui = world.system<UiSystem>();
  const UiLayout layout = ui ? ui->layout() : UiLayout{};

  // Runs before new touches are handed out, so a control whose old touch vanished without an Ended
  // phase is free to take another in this same frame.
  std::erase_if(holds_, [&](const auto& h) {
    return world.get(h.second) == nullptr ||
           std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == h.first; });
  });
  for (const Touch& t : touches) {
    // Only a beginning touch can be taken: one that slides onto a control later, or was let go
    // earlier, stays without a holder.
    if (t.phase != Touch::Phase::Began || !holder(t.id).is_null()) continue;
    if (ComponentId c = taker(world, layout, t); !c.is_null()) holds_.emplace_back(t.id, c);
  }

  const std::vector<ComponentId> controls = controls_;  // a control may leave while it follows
  for (ComponentId id : controls) {
    auto* c = dynamic_cast<TouchControl*>(world.get(id));
    if (!c) continue;
    TouchControlView view;
    int i = layout.find(c->object().id());
    if (i >= 0 && touchable(layout.nodes[size_t(i)])) view.node = &layout.nodes[size_t(i)];
    for (const auto& [touch, control] : holds_) {
      if (control != id) continue;
      const int held = touch;  // clang 14 cannot capture a structured binding
      auto t = std::find_if(touches.begin(), touches.end(), [held](const Touch& x) { return x.id == held; });
      if (t != touches.end()) view.touch = &*t;
    }
    // Off screen, a control lets go of its touch for good, even if it comes back before the touch ends.
    if (!view.node && view.touch) {
      std::erase_if(holds_, [&](const auto& h) { return h.second == id; });
      view.touch = nullptr;
    }
    c->follow(view);
  }

  // Ended touches are dropped only after the controls have followed, so each holder still on
  // screen sees the Ended phase once. Until then it counts as busy and cannot take a touch that
  // begins in this frame.
  std::erase_if(holds_, [&](const auto& h) {
    auto t = std::find_if(touches.begin(), touches.end(), [&](const Touch& x) { return x.id == h.first; });
    return t == touches.end() || t->phase == Touch::Phase::Ended;
  });
}

}  // namespace fd
