/*
 * Turns a touch on a screen element into two axis values and moves a knob to match. The first
 * follow() with a live touch records the origin and the knob's rest position; later calls measure
 * from there and write the axes, until the touch ends and the knob goes back.
 */
#include "engine/input/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/ui_layout.h"

namespace fd {
namespace {

constexpr float kDefaultRadius = 100;
constexpr float kDefaultDeadZone = 0.1f;

// Falls back to the first child when no knob is set; null if that object has no UiRect.
UiRect* knob_rect(const World& world, const SceneObject& joystick, ObjectRef knob) {
  SceneObject* o = world.get(knob);
  if (!o && !joystick.children().empty()) o = world.get(joystick.children().front());
  return o ? o->get<UiRect>() : nullptr;
}

}  // namespace

void Joystick::on_create() {
  // The negated test also catches NaN. This only reports; the used_ methods substitute the default
  // at each read.
  if (!(radius > 0)) report_problem("joystick: radius must be above 0; using 100");
  if (!(dead_zone >= 0 && dead_zone < 1)) report_problem("joystick: deadZone must be from 0 to under 1; using 0.1");
}

float Joystick::used_radius() const { return radius > 0 ? radius : kDefaultRadius; }

float Joystick::used_dead_zone() const { return dead_zone >= 0 && dead_zone < 1 ? dead_zone : kDefaultDeadZone; }

void Joystick::follow(const TouchControlView& view) {
  if (!view.node || !view.touch || view.touch->phase == Touch::Phase::Ended) {
    // Zeros are written once, on release, so an idle joystick doesn't keep overwriting its axes.
    if (holding_) {
      let_go();
      write_axis(horizontal_axis, 0);
      write_axis(vertical_axis, 0);
    }
    return;
  }
  const UiNode& n = *view.node;
  const Touch& t = *view.touch;
  // Canvas units of the joystick's element, measured from its rect's centre; y down.
  float ux = (t.x - n.rect.centre_x()) / n.sx, uy = (t.y - n.rect.centre_y()) / n.sy;
  if (!holding_) {
    holding_ = true;
    // A dynamic joystick centres itself where the finger lands; otherwise the rect's centre is the
    // origin.
    origin_x_ = dynamic ? ux : 0;
    origin_y_ = dynamic ? uy : 0;
    if (UiRect* k = knob_rect(world(), object(), knob)) {
      rest_x_ = k->position.x;
      rest_y_ = k->position.y;
    }
  }
  float dx = ux - origin_x_, dy = uy - origin_y_;
  float r = used_radius();
  float length = std::hypot(dx, dy);
  if (length > r) {
    dx *= r / length;
    dy *= r / length;
  }
  place_knob(origin_x_ + dx, origin_y_ + dy);

  // The share of the radius reached; the direction is (dx, dy) over the clamped length share * r.
  float share = std::min(length, r) / r, zone = used_dead_zone();
  float h = 0, v = 0;
  if (share > zone) {
    // Rescaled so output starts from zero at the dead zone's edge. With radius 100 and zone 0.1,
    // dx = 55 gives share 0.55, scaled 0.45 / 0.9 = 0.5, and h = 55 / 55 * 0.5 = 0.5.
    float scaled = (share - zone) / (1 - zone);
    h = dx / (share * r) * scaled;
    // Negated because screen y grows downwards while pushing up should give a positive value.
    v = -dy / (share * r) * scaled;
  }
  write_axis(horizontal_axis, h);
  write_axis(vertical_axis, v);
}

void Joystick::let_go() {
  // The rest position is only known once a touch has been held, so the knob is left alone
  // otherwise.
  if (holding_) place_knob(0, 0);
  holding_ = false;
}

void Joystick::place_knob(float dx, float dy) {
  if (UiRect* k = knob_rect(world(), object(), knob)) {
    k->position.x = rest_x_ + dx;
    k->position.y = rest_y_ + dy;
  }
}

void Joystick::describe(TypeBuilder<Joystick>& t) {
  t.field("radius", &Joystick::radius)
      .field("deadZone", &Joystick::dead_zone)
      .field("horizontalAxis", &Joystick::horizontal_axis)
      .field("verticalAxis", &Joystick::vertical_axis)
      .field("dynamic", &Joystick::dynamic)
      .field("knob", &Joystick::knob);
}

}  // namespace fd
