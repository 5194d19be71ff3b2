/*
 * Ties the component to the world's NavSystem: enabling registers it, disabling takes it out, and
 * destinations and halts are passed on only while it holds an entry there.
 */
#include "engine/nav/nav_agent.h"

#include "engine/nav/nav_system.h"

namespace fd {

void NavAgent::on_create() {
  // Marked as already acted on, so that the loaded value is not taken for a fresh write.
  sent_destination_ = destination;
  has_destination_ = destination != Vec3{};
}

void NavAgent::on_enable() {
  if (NavSystem* nav = world().system<NavSystem>()) nav->add(*this);
}

void NavAgent::on_disable() {
  if (NavSystem* nav = world().system<NavSystem>()) nav->remove(*this);
  // Zeroed so that is_stopped() is true at once; has_destination_ is left alone for the next
  // enabling.
  velocity_ = {};
}

void NavAgent::set_destination(Vec3 point) {
  destination = sent_destination_ = point;
  has_destination_ = true;
  if (NavSystem* nav = world().system<NavSystem>(); nav && entry_ >= 0) nav->send(*this);
}

void NavAgent::stop() {
  has_destination_ = false;
  if (NavSystem* nav = world().system<NavSystem>(); nav && entry_ >= 0) nav->halt(*this);
}

void NavAgent::describe(TypeBuilder<NavAgent>& t) {
  t.field("speed", &NavAgent::speed)
      .field("acceleration", &NavAgent::acceleration)
      .field("angularSpeed", &NavAgent::angular_speed)
      .field("radius", &NavAgent::radius)
      .field("stoppingDistance", &NavAgent::stopping_distance)
      .field("destination", &NavAgent::destination);
  t.op("Stop", &NavAgent::stop);
}

}  // namespace fd
