/*
 * Each update passes the held buttons to the car as its button input, then reads the car's speed
 * back for the label and the gauge.
 */
#include "engine/kits/dashboard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"

namespace fd {

CarInput Dashboard::held_buttons() const {
  const UiSystem* ui = world().system<UiSystem>();
  if (!ui) return {};
  auto held = [&](ObjectRef b) { return !b.is_null() && ui->is_pressed(b.id) ? 1.0f : 0.0f; };
  return {held(accelerate_button) - held(brake_button), held(right_button) - held(left_button)};
}

void Dashboard::update() {
  CarController* c = get(car);
  if (!c) return;
  c->set_button_input(held_buttons());
  float kmh = std::fabs(c->forward_speed() * 3.6f);
  if (Label* label = get(speed_label)) label->text = std::to_string(int(std::lround(kmh)));
  // At 60 of 120 km/h this fills 0.5; a top speed of 0 or less leaves the gauge empty instead of
  // dividing by it.
  if (Image* gauge = get(speed_gauge)) gauge->fill_amount = c->max_speed > 0 ? std::min(kmh / c->max_speed, 1.0f) : 0.0f;
}

void Dashboard::on_disable() {
  // The car keeps the last input it was given, so a button held now would otherwise go on driving
  // it.
  if (CarController* c = get(car)) c->set_button_input({});
}

void Dashboard::describe(TypeBuilder<Dashboard>& t) {
  t.field("car", &Dashboard::car)
      .field("accelerateButton", &Dashboard::accelerate_button)
      .field("brakeButton", &Dashboard::brake_button)
      .field("leftButton", &Dashboard::left_button)
      .field("rightButton", &Dashboard::right_button)
      .field("speedLabel", &Dashboard::speed_label)
      .field("speedGauge", &Dashboard::speed_gauge);
}

}  // namespace fd
