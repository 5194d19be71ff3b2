/*
 * Keeps the game's objects and components in slot tables and drives their lifecycle hooks. An id
 * is a slot index plus a generation, so a lookup with an outdated id gives null instead of
 * whatever reuses the slot. Hooks run as soon as a component is attached to an active object,
 * except during construction, when objects queue up until the outermost end_construction.
 * Destruction has two steps: destroy only marks and queues, and flush_destroyed later runs the
 * hooks and frees the storage, so pointers stay usable in between.
 */
#include "engine/scene/world.h"

#include <algorithm>


namespace fd {

// A fixed step of zero or less in the options falls back to the engine's default.
World::World(const TypeRegistry& registry, WorldOptions options)
    : registry_(registry), fixed_step_(options.fixed_step > 0 ? options.fixed_step : FrameTime::kFixedStep),
      random_(options.seed) {
  // Slot 0 stays empty so that a zero index is never handed out with a live generation.
  objects_.emplace_back();
  components_.emplace_back();
  store_ = options.store;
  // Lines about links the game could not open are problems like any other.
  app_.links().set_log([this](const std::string& line) { problems_.report(line); });
}

World::~World() {
  // Tear down without lifecycle calls into half-destroyed systems: components first, then systems.
  for (auto& slot : objects_) slot.object.reset();
  found_systems_.clear();
  systems_.clear();
}

Store& World::store() const {
  assert(store_ && "this world was made without a store: hand one in through WorldOptions::store "
                   "(tests: Store::open(Store::in_memory_path))");
  return *store_;
}

// ---- objects -------------------------------------------------------------------------------------

SceneObject& World::create_object(std::string name, ObjectId parent) {
  FD_ASSERT_NOT_ITERATING(walking_, "create_object (or instantiate) inside World::walk or a find_* search: "
                                    "collect what you need in the walk and create after it returns");
  uint32_t index;
  if (!free_objects_.empty()) {
    index = free_objects_.back();
    free_objects_.pop_back();
  } else {
    index = uint32_t(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  // A reused slot had its generation raised when it was freed: after slot 5 goes from generation 1
  // to 2, the old id {5, 1} no longer resolves, while {5, 2} finds the new object.
  ObjectId id{index, slot.generation};
  slot.object.reset(new SceneObject(*this, id, std::move(name)));
  SceneObject& o = *slot.object;
  ++live_objects_;
  // A null or outdated parent id is no error: the object becomes a root.
  SceneObject* p = get(parent);
  if (p) {
    o.parent_ = parent;
    p->children_.push_back(id);
    o.active_in_hierarchy_ = p->active_in_hierarchy_;
  } else {
    roots_.push_back(id);
  }
  if (constructing_) {
    o.awaiting_construction_ = true;
    constructed_.push_back(id);
  }
  return o;
}

// Generation 0 marks a null id, and freeing a slot skips that value when the counter wraps.
SceneObject* World::get(ObjectId id) const {
  if (id.generation == 0 || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  return s.generation == id.generation ? s.object.get() : nullptr;
}

Component* World::get(ComponentId id) const {
  if (id.generation == 0 || id.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[id.index];
  return s.generation == id.generation ? s.component : nullptr;
}

// Takes ownership and gives the component its world, object, type and id before any hook runs, so
// on_create can already rely on them. On an inactive object no hook runs here; activated() catches
// up later.
Component& World::attach(SceneObject& object, std::unique_ptr<Component> component, const TypeInfo& type) {
  FD_ASSERT_NOT_ITERATING(object.notifying_components_,
                          "a component added to an object from its own on_disable or on_destroy: "
                          "add it later (a delayed call, invoke(op, 0), runs in the next frame)");
  uint32_t index;
  if (!free_components_.empty()) {
    index = free_components_.back();
    free_components_.pop_back();
  } else {
    index = uint32_t(components_.size());
    components_.emplace_back();
  }
  Component& c = *component;
  c.world_ = this;
  c.object_ = &object;
  c.type_ = &type;
  c.id_ = {index, components_[index].generation};
  components_[index].component = &c;
  object.components_.push_back(std::move(component));
  // The flags add 0 or 1. flush_destroyed subtracts the same flags when a single component goes,
  // so both places must change together.
  object.trigger_listeners_ += type.has_trigger_hooks;
  object.stay_listeners_ += type.has_trigger_stay;
  if (type.has_update) updaters_.push_back(&c);
  if (type.has_late_update) late_updaters_.push_back(&c);
  if (type.has_fixed_update) fixed_updaters_.push_back(&c);
  if (constructing_) {
    // An object created during this construction is already queued and its new components go with
    // it. An older object is queued here, once however many components it gains.
    if (!object.awaiting_construction_) {
      object.awaiting_construction_ = true;
      constructed_.push_back(object.id());
    }
  } else if (object.active_in_hierarchy_ && !object.destroying_) {
    create_and_enable(c);
  }
  return c;
}

SceneObject* World::find_with_tag(std::string_view tag) const {
  SceneObject* found = nullptr;
  walk([&](SceneObject& o) {
    if (!o.destroy_pending() && o.active_in_hierarchy() && o.tag() == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

void World::remove_root(ObjectId id) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), id), roots_.end());
}

void World::keep_across_scenes(ObjectId id) {
  SceneObject* o = get(id);
  if (!o) return;
  // Moved to the root first, so that its staying does not hang on a parent.
  if (o->parent_) o->set_parent({}, true);
  o->persistent_ = true;
}

// ---- lifecycle -----------------------------------------------------------------------------------

void World::create_and_enable(Component& c) {
  if (!c.created_) {
    // Set before the hook: if on_create switches its object off and on, activated() comes back
    // here and must not create the component again.
    c.created_ = true;
    c.on_create();
  }
  // Checked only after on_create, which may have disabled or destroyed the component or
  // deactivated its object.
  if (c.enabled_ && !c.destroying_ && c.object_->active_in_hierarchy_) component_enabled(c);
}

// enable_seen_ pairs the hooks: on_enable does not repeat until an on_disable has come between.
// start_queued_ keeps a component that goes off and on before its start from being queued twice.
void World::component_enabled(Component& c) {
  if (c.enable_seen_) return;
  c.enable_seen_ = true;
  c.on_enable();
  if (!c.started_ && !c.start_queued_) {
    c.start_queued_ = true;
    start_queue_.push_back(c.id_);
  }
}

void World::component_disabled(Component& c) {
  if (!c.enable_seen_) return;
  c.enable_seen_ = false;
  c.on_disable();
}

void World::activated(SceneObject& object) {
  if (object.destroying_) return;
  // Works on a copy of the ids because a hook may add components and so move the list. Each id is
  // looked up again, and the object's state rechecked, before its turn.
  std::vector<ComponentId> ids;
  ids.reserve(object.components_.size());
  for (auto& c : object.components_) ids.push_back(c->id_);
  for (ComponentId id : ids) {
    Component* c = get(id);
    if (!c || c->destroying_ || !object.active_in_hierarchy_) continue;
    if (!c->created_) {
      if (!constructing_) create_and_enable(*c);
    } else if (c->enabled_) {
      component_enabled(*c);
    }
  }
}

// Delayed calls stay pending here, unlike sequences; only destruction cancels them.
void World::deactivated(SceneObject& object) {
  IterationGuard guard(object.notifying_components_);
  for (auto& c : object.components_) {
    if (c->created_) component_disabled(*c);
    // A sequence ends for good with its object; a later activation does not bring it back.
    scheduler_.stop_all_of(c->id_);
  }
}

void World::end_construction() {
  assert(constructing_ > 0);
  // Constructions nest, and only the outermost one runs the queue. The count is already 0 by then,
  // so what a hook creates gets its own hooks at once.
  if (--constructing_ == 0) run_construction_queue();
}

void World::run_construction_queue() {
  std::vector<ObjectId> pending;
  // Swapped out so that a construction begun inside a hook fills and runs a list of its own.
  pending.swap(constructed_);
  for (ObjectId id : pending) {
    if (SceneObject* o = get(id)) o->awaiting_construction_ = false;
  }
  // Scene order: objects were created parent first, depth first.
  for (ObjectId id : pending) {
    SceneObject* o = get(id);
    if (!o || o->destroying_ || !o->active_in_hierarchy_) continue;
    std::vector<ComponentId> ids;
    for (auto& c : o->components_) ids.push_back(c->id_);
    for (ComponentId cid : ids) {
      // An earlier hook may already have created this component by activating its object, hence
      // the created_ test. Objects still inactive are passed over and get their hooks on
      // activation.
      Component* c = get(cid);
      if (c && !c->created_ && !c->destroying_ && o->active_in_hierarchy_) create_and_enable(*c);
    }
  }
}

// ---- destruction ---------------------------------------------------------------------------------

void World::destroy(ObjectId id) {
  if (SceneObject* o = get(id)) mark_destroy(*o);
}

// Marks the whole subtree but queues only its top, since destroy_now descends to the children
// itself.
void World::mark_destroy(SceneObject& object) {
  if (object.destroying_) return;
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    for (ObjectId c : o->children_) {
      if (SceneObject* child = get(c)) stack.push_back(child);
    }
  }
  destroy_queue_.push_back(object.id_);
}

void World::destroy(Component& component) {
  if (component.destroying_) return;
  // The raw pointer stays valid in the queue: storage is freed only after flush_destroyed has
  // emptied both queues.
  component_destroy_queue_.push_back(&component);
  component.destroying_ = true;
}

void World::destroy_component_now(Component& c) {
  if (c.enable_seen_) {
    c.enable_seen_ = false;
    c.on_disable();
  }
  // A component that was never created gets no on_destroy. Sequences and delayed calls are dropped
  // after the hooks, so those the hooks start go too.
  if (c.created_) c.on_destroy();
  scheduler_.stop_all_of(c.id_);
  scheduler_.cancel_calls(c.id_, nullptr);
  problems_.forget(&c);
  c.destroying_ = true;
  step_lists_dirty_ = true;
}

// Children go before their parents, as a parent's destroy call may still look at its children.
void World::destroy_now(SceneObject& object) {
  // A copy, as hooks may change the child list during the loop.
  std::vector<ObjectId> kids = object.children_;
  for (ObjectId id : kids) {
    if (SceneObject* c = get(id)) destroy_now(*c);
  }
  IterationGuard guard(object.notifying_components_);
  for (auto& c : object.components_) destroy_component_now(*c);
}

void World::flush_destroyed() {
  if (destroy_queue_.empty() && component_destroy_queue_.empty()) return;
  FD_ASSERT_NOT_ITERATING(walking_, "objects freed inside World::walk (a scene loaded from it): "
                                    "use load_scene, which takes effect at the end of the frame");
  // Phase 1: hooks. Destroy calls may ask for more destruction; keep going until nothing is left.
  std::vector<ObjectId> doomed;
  std::vector<Component*> doomed_components;
  while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
    // Each round takes the queue by swap, so requests made by hooks land in the empty member queue
    // and are handled in the next round.
    std::vector<ObjectId> objects;
    objects.swap(destroy_queue_);
    for (ObjectId id : objects) {
      if (SceneObject* o = get(id)) {
        destroy_now(*o);
        doomed.push_back(id);
      }
    }
    std::vector<Component*> comps;
    comps.swap(component_destroy_queue_);
    for (Component* c : comps) {
      destroy_component_now(*c);
      doomed_components.push_back(c);
    }
  }
  // Phase 2: nothing may point at what goes.
  compact_step_lists();
  // Phase 3: free the storage.
  for (Component* c : doomed_components) {
    SceneObject& o = *c->object_;
    if (o.destroying_) continue;  // goes with its object below
    components_[c->id_.index].component = nullptr;
    // Outdates every id given out for this slot. A wrap to 0 becomes 1, because get() refuses
    // generation 0.
    if (++components_[c->id_.index].generation == 0) components_[c->id_.index].generation = 1;
    free_components_.push_back(c->id_.index);
    o.trigger_listeners_ -= c->type_->has_trigger_hooks;
    o.stay_listeners_ -= c->type_->has_trigger_stay;
    auto& list = o.components_;
    // Erasing frees the component, so everything read through c has to come before this.
    list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
  }
  bool roots_changed = false;
  for (ObjectId id : doomed) {
    SceneObject* o = get(id);
    // Already freed along with an ancestor that was queued too.
    if (!o) continue;
    // A parent that is going as well needs no edit, as its child list disappears with it.
    if (SceneObject* p = o->parent(); p && !p->destroying_) {
      auto& sib = p->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), id), sib.end());
    } else if (!p) {
      roots_changed = true;
    }
    std::vector<SceneObject*> stack{o};
    while (!stack.empty()) {
      SceneObject* x = stack.back();
      stack.pop_back();
      // Children are stacked, and component slots cleared, before x is freed, because both lists
      // belong to x.
      for (ObjectId c : x->children_) {
        if (SceneObject* child = get(c)) stack.push_back(child);
      }
      for (auto& c : x->components_) {
        ComponentSlot& cs = components_[c->id_.index];
        cs.component = nullptr;
        if (++cs.generation == 0) cs.generation = 1;
        free_components_.push_back(c->id_.index);
      }
      ObjectSlot& os = objects_[x->id_.index];
      // Copied out because x is gone after the reset below.
      uint32_t index = x->id_.index;
      os.object.reset();
      if (++os.generation == 0) os.generation = 1;
      free_objects_.push_back(index);
      --live_objects_;
    }
  }
  if (roots_changed) {
    // One pass for however many roots went; their generations have moved on, so get() returns null
    // for them.
    std::erase_if(roots_, [this](ObjectId id) { return get(id) == nullptr; });
  }
}

// Reads destroying_ through the stored pointers, so it must run before the components are freed.
// The dirty flag lets many destroyed components share one pass.
void World::compact_step_lists() {
  if (!step_lists_dirty_) return;
  auto dead = [](Component* c) { return c->destroying_; };
  std::erase_if(updaters_, dead);
  std::erase_if(late_updaters_, dead);
  std::erase_if(fixed_updaters_, dead);
  step_lists_dirty_ = false;
}

}  // namespace fd
