/*
 * Ties a control's life to an input source: on_enable takes one, the write methods pass values on
 * under its id, and on_disable gives it back. Writes are therefore valid only between those two
 * calls, which the asserts check in debug builds.
 */
#include "engine/input/touch_control.h"

#include <cassert>

#include "engine/input/touch_control_system.h"
#include "engine/scene/world.h"

namespace fd {

void TouchControl::on_enable() {
  source_ = world().input().add_source();
  has_source_ = true;
  if (auto* system = world().system<TouchControlSystem>()) {
    system->join(*this);
  } else {
    report_problem("on-screen control in a world without the touch control system: it does nothing");
  }
}

void TouchControl::on_disable() {
  if (auto* system = world().system<TouchControlSystem>()) system->leave(*this);
  if (has_source_) world().input().release_source(source_);
  has_source_ = false;
  // By now the source is gone, so an override may only reset its own state; a write from it would
  // trip the assert.
  let_go();
}

void TouchControl::write_axis(std::string_view name, float value) {
  assert(has_source_ && "an on-screen control writes only while it is enabled");
  world().input().set_axis(source_, name, value);
}

void TouchControl::write_button(std::string_view name, bool down) {
  assert(has_source_ && "an on-screen control writes only while it is enabled");
  world().input().set_button(source_, name, down);
}

void TouchControl::write_key(std::string_view name, bool down) {
  assert(has_source_ && "an on-screen control writes only while it is enabled");
  world().input().set_key(source_, name, down);
}

}  // namespace fd
