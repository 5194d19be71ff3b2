/*
 * Sums frame times into a count of seconds and writes it to a label as rounded text, 2.5 giving
 * "3".
 */
#include "game/world/counter.h"

#include <cmath>
#include <string>

#include "engine/scene/world.h"

namespace fd {

std::string whole_seconds_text(float seconds) { return std::to_string(std::lround(seconds)); }

// Whatever the timer field held before is dropped here.
void Counter::start() { timer = 0; }

void Counter::update() {
  timer += world().time().delta;
  Label* label = get(abc);
  FD_CHECK_OR_REPORT(label, "abc is empty, so the seconds are counted but not shown");
  label->text = whole_seconds_text(timer);
}

void Counter::describe(TypeBuilder<Counter>& t) { t.field("timer", &Counter::timer).field("abc", &Counter::abc); }

}  // namespace fd
