// Copies of object templates.
#include <unordered_map>

#include "engine/scene/value_copy.h"
#include "engine/scene/world.h"

namespace fd {

ObjectId World::instantiate(ObjectId original, Vec3 position, Quat rotation, ObjectId parent) {
  SceneObject* src_root = get(original);
  if (!src_root) return {};
  std::unordered_map<ObjectId, ObjectId> objects;
  std::unordered_map<ComponentId, ComponentId> components;
  std::vector<std::pair<Component*, Component*>> pairs;

  // Creation and enable calls wait until end_construction, so components first run with their
  // copied fields and final position.
  begin_construction();
  // Structure first (parent before children), so that references anywhere in the copy can be mapped.
  struct Todo { SceneObject* src; ObjectId dst_parent; };
  std::vector<Todo> stack{{src_root, parent}};
  ObjectId root_copy;
  while (!stack.empty()) {
    Todo t = stack.back();
    stack.pop_back();
    SceneObject& copy = create_object(t.src->name(), t.dst_parent);
    if (!root_copy) root_copy = copy.id();
    copy.tag_ = t.src->tag_;
    copy.local_position_ = t.src->local_position_;
    copy.local_rotation_ = t.src->local_rotation_;
    copy.local_scale_ = t.src->local_scale_;
    copy.set_active(t.src->active_self_);
    objects[t.src->id_] = copy.id();
    for (auto& c : t.src->components_) {
      // Left out of the map as well, so references to it keep pointing at the original.
      if (c->destroying_) continue;
      Component& cc = attach(copy, c->type_->create(), *c->type_);
      cc.enabled_ = c->enabled_;
      components[c->id_] = cc.id_;
      pairs.emplace_back(c.get(), &cc);
    }
    const auto& kids = t.src->children_;
    // Pushed in reverse because the stack pops the last first: children A, B, C are copied as A,
    // B, C.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (SceneObject* k = get(*it); k && !k->destroying_) stack.push_back({k, copy.id()});
    }
  }
  // An id found in neither map stays as it is, so the copy shares targets outside the subtree with
  // the template.
  RefRemap remap{
      [&](ObjectId id) { auto it = objects.find(id); return it == objects.end() ? id : it->second; },
      [&](ComponentId id) { auto it = components.find(id); return it == components.end() ? id : it->second; }};
  // Runs once all ids are mapped, since a field may refer to an object copied later than its
  // owner.
  for (auto [src, dst] : pairs) {
    for (const FieldInfo& f : src->type_->fields) {
      if (f.class_wide) continue;
      copy_value(*f.type, f.access(static_cast<Component*>(dst)), f.access(static_cast<Component*>(src)), remap);
    }
  }
  if (SceneObject* r = get(root_copy)) {
    // Replaces the pose copied from the template's root; its local scale stays, and children keep
    // their local poses.
    r->set_position(position);
    r->set_rotation(rotation);
  }
  end_construction();
  return root_copy;
}

}  // namespace fd
