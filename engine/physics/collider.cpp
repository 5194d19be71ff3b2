/*
 * Turns a collider's fields and its object's scale into the shape description that physics builds
 * from, or into a message saying why they make none. make_shape clears its output first, then
 * fills what the chosen shape uses; a bad field and a scale that flattens the shape get different
 * messages. Enabling and disabling add the collider to the PhysicsWorld and remove it, and do
 * nothing in a world without one.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace fd {
namespace {
// NaN fails as well, since each comparison with it is false.
bool above_zero(Vec3 v) { return v.x > 0 && v.y > 0 && v.z > 0; }
}  // namespace

Status Collider::make_shape(Vec3 object_scale, ShapeDesc& out) const {
  Vec3 s{std::fabs(object_scale.x), std::fabs(object_scale.y), std::fabs(object_scale.z)};
  out = ShapeDesc{};
  // The offset takes the signed scale, so a mirrored object mirrors it; box, sphere and capsule
  // sizes use the magnitudes in s.
  out.center = scale(center, object_scale);
  if (shape == "box") {
    if (!above_zero(size)) return Status::error("a box's size must be above zero along x, y and z");
    out.kind = ShapeKind::Box;
    out.half_extents = scale(size, s) * 0.5f;
    if (!above_zero(out.half_extents)) return Status::error("the object's scale flattens the box to nothing");
  } else if (shape == "sphere" || shape == "capsule") {
    bool capsule = shape == "capsule";
    if (!(radius > 0)) return Status::error("a " + shape + "'s radius must be above zero");
    if (capsule && !(height > 0)) return Status::error("a capsule's height must be above zero");
    float grow = capsule ? std::max(s.x, s.z) : std::max({s.x, s.y, s.z});
    out.kind = capsule ? ShapeKind::Capsule : ShapeKind::Sphere;
    out.radius = radius * grow;
    // Radius 0.5 and height 2 under scale (2, 1, 1) give a capsule radius 1 and height max(2, 2) =
    // 2: two half spheres with nothing between.
    out.height = std::max(height * s.y, 2 * out.radius);
    // The height was just raised to twice the radius, so it no longer shows a zero y scale; that
    // is tested by itself.
    if (!(out.radius > 0) || (capsule && !(s.y > 0))) {
      return Status::error("the object's scale flattens the " + shape + " to nothing");
    }
  } else if (shape == "mesh") {
    if (!triangles_) {
      return Status::error(mesh.is_none() ? std::string("a mesh collider needs a mesh")
                                          : "there is no mesh named \"" + mesh.name + "\"");
    }
    if (checked_ != triangles_.get()) {
      Status st = triangles_->check();
      triangles_problem_ = st ? "" : st.message();
      checked_ = triangles_.get();
    }
    if (!triangles_problem_.empty()) return Status::error("bad mesh: " + triangles_problem_);
    if (!above_zero(s)) return Status::error("the object's scale flattens the mesh to nothing");
    out.kind = ShapeKind::Mesh;
    out.mesh = triangles_;
    out.mesh_scale = object_scale;
  } else {
    return Status::error("unknown shape \"" + shape + "\" (box, sphere, capsule or mesh)");
  }
  return Status::ok();
}

void Collider::on_enable() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->add(*this);
}

void Collider::on_disable() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->remove(*this);
}

void Collider::describe(TypeBuilder<Collider>& t) {
  t.field("shape", &Collider::shape)
      .field("isTrigger", &Collider::is_trigger)
      .field("center", &Collider::center)
      .field("size", &Collider::size)
      .field("radius", &Collider::radius)
      .field("height", &Collider::height)
      .field("mesh", &Collider::mesh);
}

}  // namespace fd
