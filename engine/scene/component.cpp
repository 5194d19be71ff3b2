/*
 * The part of a component that goes through its world: switching on and off, reporting problems,
 * and timed work. Sequences and delayed calls are handed to the world's scheduler under this
 * component's id, which is also how they are stopped or looked up later.
 */
#include "engine/scene/component.h"

#include <cassert>

#include "engine/scene/world.h"

namespace fd {

void Component::set_enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // The flag is already stored, but the world hears of it only for a live component on an active
  // object.
  if (!object_ || !object_->active_in_hierarchy() || destroying_) return;
  if (on) world_->component_enabled(*this);
  else world_->component_disabled(*this);
}

void Component::set_active(ObjectRef ref, bool active) const {
  if (SceneObject* o = get(ref)) o->set_active(active);
}

void Component::set_active(const std::vector<ObjectRef>& refs, bool active) const {
  for (ObjectRef ref : refs) set_active(ref, active);
}

void Component::report_problem(std::string_view text) const {
  std::string line = object_ ? object_->path() : std::string("(no object)");
  line += ": ";
  line += type_ ? type_->name : std::string("Component");
  line += ": ";
  line += text;
  world_->problems().report_once(this, std::move(line));
}

// Also false once the component or its object is due to be destroyed, though both still exist
// until then.
bool Component::is_active_and_enabled() const {
  return enabled_ && !destroying_ && object_ && object_->active_in_hierarchy() && !object_->destroy_pending();
}

RoutineId Component::start_routine(Routine routine) {
  // Needs object_ set: unlike report_problem, this does not check it.
  if (!object_->active_in_hierarchy() || destroying_) {
    world_->log().info("Sequence not started: object " + object_->path() + " is inactive");
    return {};
  }
  return world_->scheduler().start(std::move(routine), id_, this);
}

void Component::stop_routine(RoutineId id) { world_->scheduler().stop(id); }

void Component::stop_all_routines() { world_->scheduler().stop_all_of(id_); }

void Component::invoke(std::string_view op, float seconds) {
  const OpInfo* info = type_->find_op(op);
  assert(info && info->args.empty() && "delayed call of an operation the class does not declare");
  // Where asserts are compiled out, a bad name is reported and nothing is scheduled.
  if (!info || !info->args.empty()) {
    report_problem("delayed call of unknown operation " + type_->name + "." + std::string(op));
    return;
  }
  world_->scheduler().call_later(id_, info, seconds);
}

void Component::cancel_invoke(std::string_view op) {
  const OpInfo* info = op.empty() ? nullptr : type_->find_op(op);
  // A null info stands for every call, so an unknown name must stop here or it would cancel them
  // all.
  if (!op.empty() && !info) return;
  world_->scheduler().cancel_calls(id_, info);
}

bool Component::is_invoking(std::string_view op) const {
  const OpInfo* info = op.empty() ? nullptr : type_->find_op(op);
  // Likewise, an unknown name would otherwise ask about any pending call.
  if (!op.empty() && !info) return false;
  return world_->scheduler().has_call(id_, info);
}

}  // namespace fd
