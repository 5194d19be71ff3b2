/*
 * Redirects each tagged body once, on entry, to where Next stands at that moment, so a Next that
 * moves later is not followed. The distance and reachability tests at the start only report; the
 * redirect works the same whatever they find.
 */
#include "game/npc/next_destination.h"

#include <string>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/world.h"

namespace fd {

void NextDestination::start() {
  SceneObject* next = get(Next);
  FD_CHECK_OR_REPORT(next, "Next is empty; nobody is redirected");
  const Vec3 from = object().position(), to = next->position();
  // The limit itself counts as too near: 4.0 m is reported, 4.1 m passes.
  if (distance(from, to) <= kMinDistance)
    report_problem("Next '" + next->path() + "' is within 4 m of the volume; put it further away");
  const NavSystem* nav = world().system<NavSystem>();
  // Without a navigation system or a mesh there is nothing to ask, so the test is skipped.
  if (nav && nav->mesh() && !nav->reachable(from, to))
    report_problem("Next '" + next->path() + "' cannot be reached over the navigation mesh from the volume");
}

void NextDestination::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag("OtherPlayers")) return;
  SceneObject* next = get(Next);
  auto* agent = other.get<NavAgent>();
  if (!next || !agent) return;
  agent->set_destination(next->position());
}

void NextDestination::describe(TypeBuilder<NextDestination>& t) { t.field("Next", &NextDestination::Next); }

}  // namespace fd
