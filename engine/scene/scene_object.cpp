/*
 * Implements the scene graph node's transforms, parent links and activation. Parents and children
 * are stored as ids and looked up through the world at each use, so a lookup can give null. Only
 * local transforms are stored: world values are computed by recursing up the parents, and world
 * setters convert to local and pass through the finite check. Activation and re-parenting both end
 * in refresh_active_in_hierarchy, which updates the cached flag down the subtree and tells the
 * world of each change.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/scene/world.h"

namespace fd {
namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

}  // namespace

// The report is keyed on this object and its full text, so the same component writing the same bad
// value kind each frame gives one line, while another component type gives its own.
bool SceneObject::finite_or_report(bool finite_value, const char* what) const {
  if (finite_value) return true;
  const Component* by = world_->acting_component();
  world_->problems().report_once(this, path() + ": a non-finite " + what + " written " +
                                           (by ? "by " + by->type().name : std::string("outside any component's step")) +
                                           "; the object keeps its last one");
  return false;
}

void SceneObject::set_local_position(Vec3 p) {
  if (finite_or_report(finite(p), "position")) local_position_ = p;
}
void SceneObject::set_local_rotation(Quat q) {
  if (finite_or_report(finite(q), "rotation")) local_rotation_ = q;
}
void SceneObject::set_local_scale(Vec3 s) {
  if (finite_or_report(finite(s), "scale")) local_scale_ = s;
}

SceneObject::SceneObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {
  // destroying_ is the last of the per-frame fields, so a field added before it that pushes it
  // past the first 64 bytes stops the build.
  static_assert(offsetof(SceneObject, destroying_) < kHotBytes, "the flags and transform share the object's first line");
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const { return world_->get(parent_); }

SceneObject* SceneObject::child(size_t index) const {
  return index < children_.size() ? world_->get(children_[index]) : nullptr;
}

SceneObject* SceneObject::find_child(std::string_view name) const {
  for (ObjectId id : children_) {
    SceneObject* c = world_->get(id);
    if (c && c->name_ == name) return c;
  }
  return nullptr;
}

std::string SceneObject::path() const {
  std::string p = "/" + name_;
  for (SceneObject* up = parent(); up; up = up->parent()) p = "/" + up->name_ + p;
  return p;
}

void SceneObject::set_active(bool active) {
  if (active == active_self_) return;
  active_self_ = active;
  SceneObject* up = parent();
  // A root counts as having an active parent.
  refresh_active_in_hierarchy(up ? up->active_in_hierarchy_ : true);
}

// Walks the subtree, parent first, and runs the lifecycle of every object whose state changed.
void SceneObject::refresh_active_in_hierarchy(bool parent_active) {
  bool now = parent_active && active_self_;
  // Children depend on this object only through this flag, so an unchanged value ends the walk.
  // Activating a child of an inactive parent stops here and runs no lifecycle calls.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  if (now) world_->activated(*this);
  else world_->deactivated(*this);
  // Copy: lifecycle calls may add children.
  std::vector<ObjectId> kids = children_;
  for (ObjectId id : kids) {
    // Passes the member, not `now`, because the lifecycle calls above may have switched this
    // object again.
    if (SceneObject* c = world_->get(id)) c->refresh_active_in_hierarchy(active_in_hierarchy_);
  }
}

void SceneObject::set_parent(ObjectId new_parent, bool keep_world) {
  FD_ASSERT_NOT_ITERATING(world_->walking_, "set_parent (or keep_across_scenes) inside World::walk or a find_* "
                                            "search: collect the objects in the walk and move them after it returns");
  SceneObject* np = world_->get(new_parent);
  for (SceneObject* up = np; up; up = up->parent()) {
    assert(up != this && "an object cannot become its own descendant");
    // With asserts compiled out, a move that would form a cycle is ignored; the upward walks would
    // otherwise never end.
    if (up == this) return;
  }
  // The same parent is a no-op unless its id no longer resolves; then the move goes on and makes
  // the object a root.
  if (parent_ == new_parent && (np || !parent_)) return;
  // Read before relinking, since these walk the current parent chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  if (SceneObject* old = parent()) {
    auto& sib = old->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), id_), sib.end());
  } else {
    world_->remove_root(id_);
  }
  parent_ = np ? new_parent : ObjectId{};
  if (np) {
    np->children_.push_back(id_);
  } else {
    world_->roots_.push_back(id_);
  }
  if (keep_world) {
    set_position(wp);
    set_rotation(wr);
    Vec3 ps = np ? np->lossy_scale() : Vec3::one();
    // Undoes the new parent's scale per axis: world scale 6 under a parent of 2 stores 3. A zero
    // parent axis stores the world value, avoiding a division by zero.
    local_scale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  refresh_active_in_hierarchy(np ? np->active_in_hierarchy_ : true);
}

Vec3 SceneObject::position() const {
  const SceneObject* up = parent();
  return up ? up->transform_point(local_position_) : local_position_;
}

Quat SceneObject::rotation() const {
  const SceneObject* up = parent();
  return up ? up->rotation() * local_rotation_ : local_rotation_;
}

// Multiplies scales axis by axis and ignores rotations, so it is inexact under a rotated, unevenly
// scaled chain.
Vec3 SceneObject::lossy_scale() const {
  const SceneObject* up = parent();
  return up ? fd::scale(up->lossy_scale(), local_scale_) : local_scale_;
}

Vec3 SceneObject::transform_point(Vec3 local) const {
  // Scale, then rotate, then move, up the chain of parents.
  Vec3 p = local_rotation_.rotate(fd::scale(local_scale_, local)) + local_position_;
  const SceneObject* up = parent();
  return up ? up->transform_point(p) : p;
}

// Reverses transform_point from the root down: move, rotation, then scale. With position x 1,
// scale 2 and no rotation, 7 becomes 3. An axis of zero scale is left undivided, so it does not
// round-trip.
Vec3 SceneObject::inverse_transform_point(Vec3 world) const {
  const SceneObject* up = parent();
  Vec3 p = up ? up->inverse_transform_point(world) : world;
  Vec3 r = local_rotation_.inverse().rotate(p - local_position_);
  return {local_scale_.x != 0 ? r.x / local_scale_.x : r.x, local_scale_.y != 0 ? r.y / local_scale_.y : r.y,
          local_scale_.z != 0 ? r.z / local_scale_.z : r.z};
}

void SceneObject::set_position(Vec3 world_position) {
  const SceneObject* up = parent();
  set_local_position(up ? up->inverse_transform_point(world_position) : world_position);
}

void SceneObject::set_rotation(Quat world_rotation) {
  const SceneObject* up = parent();
  set_local_rotation(normalize(up ? up->rotation().inverse() * world_rotation : world_rotation));
}

void SceneObject::look_at(Vec3 world_point) {
  Vec3 d = world_point - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (length(d) > 1e-6f) set_rotation(Quat::look_rotation(d));
}

Component& SceneObject::add(const TypeInfo& type) {
  return world_->attach(*this, type.create(), type);
}

}  // namespace fd
