/*
 * Carries touches to the controls and paints the interface. update() takes each touch through
 * touch_began(), touch_held() and touch_ended() against a layout built from the live objects.
 * presses_ holds the touches that landed on a control, and taken_ remembers for each touch whether
 * it began on the interface, which touch_taken_by_ui() reports. build_overlay() reads the same
 * presses to tint the buttons held down.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <sstream>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/internal/ui_painter.h"

namespace fd {

UiSystem::UiSystem(World& world, TextureBank& textures, UiOptions options)
    : world_(world),
      pictures_(textures, {options.picture_dir, options.generated_picture_dir}),
      fonts_(textures, std::move(options.font_dir)),
      width_(options.screen_width),
      height_(options.screen_height) {
  // The libraries belong to this system, which the world owns, so the world outlives them.
  pictures_.set_report([&world](const std::string& line) { world.problems().report(line); });
  fonts_.set_report([&world](const std::string& line) { world.problems().report(line); });
}

void UiSystem::set_screen_size(int width, int height) {
  // A size with a zero or negative side is ignored, and the last usable one stays in force.
  if (width > 0 && height > 0) {
    width_ = width;
    height_ = height;
  }
}

UiLayout UiSystem::layout() const { return layout_ui(world_, width_, height_); }

UiHit UiSystem::hit_test(float x, float y) const { return fd::hit_test(layout(), x, y); }

std::optional<RectF> UiSystem::screen_rect(ObjectId id) const {
  UiLayout l = layout();
  int i = l.find(id);
  if (i < 0) return std::nullopt;
  return l.nodes[size_t(i)].rect;
}

// Success means that some interactable control takes a touch at the centre, not that it is the
// target itself: for a label inside a button, control is the button. When only the hit test fails,
// x and y are still filled in.
UiTapPoint UiSystem::tap_point(ObjectId target) const {
  UiTapPoint tap;
  const SceneObject* o = world_.get(target);
  if (!o) {
    tap.status = Status::error("no such object to tap");
    return tap;
  }
  UiLayout l = layout();
  int i = l.find(target);
  if (i < 0) {
    tap.status = Status::error(o->path() + " is not on screen (inactive, or not under an enabled canvas)");
    return tap;
  }
  tap.x = l.nodes[size_t(i)].rect.centre_x();
  tap.y = l.nodes[size_t(i)].rect.centre_y();
  UiHit hit = fd::hit_test(l, tap.x, tap.y);
  tap.control = hit.control;
  if (hit.control.is_null()) {
    std::ostringstream msg;
    msg << "nothing interactable at the centre of " << o->path() << " (" << tap.x << ", " << tap.y << ")";
    if (const SceneObject* top = world_.get(hit.target)) msg << "; " << top->path() << " takes the touch there";
    tap.status = Status::error(msg.str());
  }
  return tap;
}

// The answer is fixed when the touch begins, so sliding on or off the interface later does not
// change it. A touch that update() has not handled yet is hit tested here, which lets a caller
// that runs earlier in the frame get an answer too.
bool UiSystem::touch_taken_by_ui(int touch_id) const {
  if (auto it = taken_.find(touch_id); it != taken_.end()) return it->second;
  const Touch* t = world_.input().touch(touch_id);
  return t && t->phase == Touch::Phase::Began && !hit_test(t->x, t->y).target.is_null();
}

bool UiSystem::is_pressed(ObjectId control) const {
  return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.control == control && p.over; });
}

UiSystem::Press* UiSystem::find_press(int touch) {
  for (Press& p : presses_) {
    if (p.touch == touch) return &p;
  }
  return nullptr;
}

void UiSystem::scene_unloaded(World&) {
  // The presses and the selection refer to objects of the old scene. taken_ stays, so a finger
  // still down keeps its answer across the change.
  presses_.clear();
  selection_ = {};
}

// ---- touches -------------------------------------------------------------------------------------

void UiSystem::update(World& world) {
  // Works on a copy of the list, which stays the same whatever the operations called below do to
  // the input.
  const std::vector<Touch> touches = world.input().touches();
  // A touch is forgotten only once the input no longer lists it, so its answer is still there in
  // the frame in which it ends.
  std::erase_if(taken_, [&](const auto& entry) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == entry.first; });
  });
  // A touch that vanishes without an Ended phase loses its press here, with no click and no
  // release.
  std::erase_if(presses_, [&](const Press& p) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == p.touch; });
  });
  UiLayout l = layout();
  for (const Touch& t : touches) {
    bool called = false;
    switch (t.phase) {
      case Touch::Phase::Began: called = touch_began(l, t); break;
      case Touch::Phase::Moved:
      case Touch::Phase::Stationary: called = touch_held(l, t); break;
      case Touch::Phase::Ended: called = touch_ended(l, t); break;
    }
    // An operation may have opened a panel or hidden a control: later touches see the change.
    if (called) l = layout();
  }
}

bool UiSystem::drag(const UiNode& n, float x, float y) {
  if (!n.slider || !(n.interactable && n.slider->interactable)) return false;
  // A slider with no length has no position to work out, and the division below needs one above
  // zero.
  if ((n.slider->vertical ? n.rect.h : n.rect.w) <= 0) return false;
  float before = n.slider->value;
  // Screen y grows downwards: a vertical slider's 0 is its bottom edge.
  float v = n.slider->vertical ? (n.rect.bottom() - y) / n.rect.h : (x - n.rect.x) / n.rect.w;
  // v is not limited here: on a vertical slider from y 100 to 300, a touch at y 150 gives 0.75 and
  // one at y 350 gives -0.25.
  n.slider->set_value(v, true);
  // Compared after set_value(), which decides the value that is really stored. True asks update()
  // for a new layout, needed only if bindings had a change to answer.
  return n.slider->value != before && !n.slider->on_change.empty();
}

bool UiSystem::touch_began(const UiLayout& l, const Touch& t) {
  UiHit hit = fd::hit_test(l, t.x, t.y);
  // Written anew at each start, so a touch id that is used again does not inherit an old answer.
  taken_[t.id] = !hit.target.is_null();
  if (hit.control.is_null()) return false;
  presses_.push_back({t.id, hit.control, true});
  // A slider jumps to the finger at once; for a plain button drag() does nothing.
  return drag(l.nodes[size_t(hit.control_node)], t.x, t.y);
}

bool UiSystem::touch_held(const UiLayout& l, const Touch& t) {
  Press* p = find_press(t.id);
  if (!p) return false;
  int i = l.find(p->control);
  if (i < 0) {  // the control left the screen: the press is over, without a click
    std::erase_if(presses_, [&](const Press& q) { return q.touch == t.id; });
    return false;
  }
  // over follows the finger off the control and back on, and only affects whether it shows as
  // pressed. A slider goes on following a finger that has left its rect.
  p->over = fd::hit_test(l, t.x, t.y).control == p->control;
  return drag(l.nodes[size_t(i)], t.x, t.y);
}

bool UiSystem::touch_ended(const UiLayout& l, const Touch& t) {
  Press* p = find_press(t.id);
  if (!p) return false;
  // Copied out because p points into presses_ and is invalid after the erase. The press is removed
  // before click() or release() runs, so the operations they call no longer find it.
  ObjectId control = p->control;
  std::erase_if(presses_, [&](const Press& q) { return q.touch == t.id; });
  int i = l.find(control);
  if (i < 0) return false;
  const UiNode& n = l.nodes[size_t(i)];
  if (n.button) {
    // The hit test also checks that it is still interactable and nothing now covers it.
    if (fd::hit_test(l, t.x, t.y).control != control) return false;
    n.button->click();
    return true;
  }
  // Unlike a button, a slider may be let go anywhere on the screen. The final position is applied
  // before release(), and the result is true even if the value stayed the same, so that later
  // touches get a fresh layout.
  if (n.slider && n.interactable && n.slider->interactable) {
    drag(n, t.x, t.y);
    n.slider->release();
    return true;
  }
  return false;
}

// ---- drawing -------------------------------------------------------------------------------------

void UiSystem::build_overlay(int window_width, int window_height, UiDrawList& out) {
  // The size is kept, so the next update() tests touches against the window as it was last drawn.
  set_screen_size(window_width, window_height);
  std::vector<ObjectId> pressed;
  for (const Press& p : presses_) {
    if (p.over) pressed.push_back(p.control);
  }
  paint_ui(layout(), pictures_, fonts_, pressed, out);
}

}  // namespace fd
