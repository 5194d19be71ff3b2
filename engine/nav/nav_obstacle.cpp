/*
 * Registers an obstacle component with the world's NavSystem while it is enabled, and does nothing
 * when the world has none.
 */
#include "engine/nav/nav_obstacle.h"

#include "engine/nav/nav_system.h"

namespace fd {

void NavObstacle::on_enable() {
  // Forgets the old position.
  seen_ = false;
  if (NavSystem* nav = world().system<NavSystem>()) nav->add(*this);
}

void NavObstacle::on_disable() {
  if (NavSystem* nav = world().system<NavSystem>()) nav->remove(*this);
}

void NavObstacle::describe(TypeBuilder<NavObstacle>& t) {
  t.field("radius", &NavObstacle::radius).field("whileMoving", &NavObstacle::while_moving);
}

}  // namespace fd
