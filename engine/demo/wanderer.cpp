#include "engine/demo/wanderer.h"

#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"

namespace fd {

void Wanderer::start() { pick(); }

void Wanderer::pick() {
  NavAgent* agent = object().get<NavAgent>();
  if (!agent) return;
  Random& r = world().random();
  agent->set_destination({center.x + r.range(-0.5f, 0.5f) * size.x, center.y, center.z + r.range(-0.5f, 0.5f) * size.z});
  since_pick_ = 0;
}

void Wanderer::update() {
  since_pick_ += world().time().delta;
  NavAgent* agent = object().get<NavAgent>();
  if (!agent) return;
  // Half a second on the way first: a fresh destination has no path until the navigation step.
  bool arrived = since_pick_ > 0.5f && agent->remaining_distance() <= agent->stopping_distance + 0.05f;
  if (arrived || since_pick_ > patience) pick();
}

void Wanderer::describe(TypeBuilder<Wanderer>& t) {
  t.field("center", &Wanderer::center).field("size", &Wanderer::size).field("patience", &Wanderer::patience);
}

}  // namespace fd
