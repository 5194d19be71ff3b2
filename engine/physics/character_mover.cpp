#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/dynamics_space.h"
#include "engine/physics/physics_world.h"

namespace fd {

// One move, in three passes: up (a jump, plus the step offset when walking on the ground), across
// (collide and slide), down (undo the step lift, follow the move's own descent, and, when it was on
// the ground, snap down to ground within step_offset, so it walks down stairs and slopes instead of
// hopping off them). Every pass sweeps the real capsule and stops `skin` short of what it hits.
class MoveSolver {
 public:
  MoveSolver(const PhysicsWorld& physics, const CharacterMover& m)
      : physics_(physics),
        mover_(m),
        skin_(std::max(m.skin, 1e-4f)),
        step_(std::max(m.step_offset, 0.0f)),
        min_ground_y_(std::cos(std::clamp(m.slope_limit, 0.0f, 89.9f) * std::numbers::pi_v<float> / 180.0f)) {}

  Vec3 run(Vec3 p, Vec3 delta, bool was_grounded) {
    p = leave_overlaps(p);
    Vec3 across{delta.x, 0, delta.z};
    float up = std::max(delta.y, 0.0f), down = std::max(-delta.y, 0.0f);
    bool stepping = was_grounded && length(across) > 1e-6f && delta.y <= 0;
    float lift = lift_up(p, up + (stepping ? step_ : 0), up);
    p.y += lift;
    p = slide(p, across);
    p.y -= drop(p, std::max(lift - up, 0.0f) + down, was_grounded && delta.y <= 0);
    return p;
  }
  uint8_t flags() const { return flags_; }

 private:
  bool walkable(Vec3 n) const { return n.y >= min_ground_y_ - 1e-4f; }
  bool sweep(Vec3 from, Vec3 motion, SolidHit& hit) const { return physics_.mover_sweep(mover_, from, from + motion, hit); }

  // Something moved into the capsule since the last move (a body, a teleport): step out first, so
  // that the sweeps start clear.
  Vec3 leave_overlaps(Vec3 p) const {
    for (int i = 0; i < 4; ++i) {
      Vec3 push = physics_.mover_penetration(mover_, p);
      if (length(push) < 1e-5f) break;
      p += push + normalize(push) * (skin_ * 0.5f);
    }
    return p;
  }

  float lift_up(Vec3 p, float wanted, float jump) {
    if (wanted <= 0) return 0;
    SolidHit hit;
    if (!sweep(p, Vec3::up() * wanted, hit)) return wanted;
    float room = hit.fraction * wanted;
    if (jump > 0 && room <= jump + skin_) flags_ |= CharacterMover::kAbove;
    return std::max(room - skin_, 0.0f);
  }

  Vec3 slide(Vec3 p, Vec3 motion) {
    Vec3 remaining = motion;
    for (int i = 0; i < 4; ++i) {
      float len = length(remaining);
      if (len < 1e-6f) break;
      SolidHit hit;
      if (!sweep(p, remaining, hit)) {
        p += remaining;
        break;
      }
      Vec3 dir = remaining / len;
      // Back off so that the gap along the surface's normal is the skin, however slanted the approach.
      float approach = std::max(-dot(dir, hit.normal), 0.2f);
      float travel = std::max(hit.fraction * len - skin_ / approach, 0.0f);
      p += dir * travel;
      Vec3 n = hit.normal;
      if (n.y < -0.1f) flags_ |= CharacterMover::kAbove;
      else if (walkable(n)) flags_ |= CharacterMover::kBelow;
      else flags_ |= CharacterMover::kSides;
      // Too steep to walk: a wall, whatever its tilt, so that sliding along it never climbs.
      if (!walkable(n)) {
        Vec3 flat{n.x, 0, n.z};
        if (length(flat) > 1e-4f) n = normalize(flat);
      }
      remaining = dir * (len - travel);
      remaining -= n * dot(remaining, n);
      if (dot(remaining, motion) <= 0) break;  // sliding would turn it back: stop in the corner
    }
    return p;
  }

  // How far down to go: `need` is owed (step lift and the move's own descent); `snap` adds the reach
  // to ground a grounded walker should follow.
  float drop(Vec3 p, float need, bool snap) {
    float reach = need + 2 * skin_ + (snap ? step_ : 0);
    SolidHit hit;
    if (!sweep(p, Vec3::up() * -reach, hit)) return need;
    float gap = hit.fraction * reach;
    if (gap > need + 2 * skin_ && !walkable(hit.normal)) return need;
    if (hit.normal.y > 0) flags_ |= CharacterMover::kBelow;
    return std::max(gap - skin_, 0.0f);
  }

  const PhysicsWorld& physics_;
  const CharacterMover& mover_;
  float skin_, step_, min_ground_y_;
  uint8_t flags_ = 0;
};

uint8_t CharacterMover::move(Vec3 delta) {
  SceneObject& o = object();
  Vec3 start = o.position();
  // Moves usually come from update (frame time) and sometimes from fixed_update (a physics step).
  float dt = world().step() == World::Step::Physics ? FrameTime::kFixedStep : world().time().delta;
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  Vec3 centre;
  if (!physics || !physics->mover_centre(*this, centre)) {
    o.set_position(start + delta);
    flags_ = 0;
  } else {
    MoveSolver solver(*physics, *this);
    physics->place_mover(*this, solver.run(centre, delta, grounded));
    flags_ = solver.flags();
  }
  grounded = (flags_ & kBelow) != 0;
  velocity = dt > 0 ? (o.position() - start) / dt : Vec3::zero();
  return flags_;
}

void CharacterMover::on_enable() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->add(*this);
}

void CharacterMover::on_disable() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->remove(*this);
}

void CharacterMover::describe(TypeBuilder<CharacterMover>& t) {
  t.field("radius", &CharacterMover::radius)
      .field("height", &CharacterMover::height)
      .field("center", &CharacterMover::center)
      .field("stepOffset", &CharacterMover::step_offset)
      .field("slopeLimit", &CharacterMover::slope_limit)
      .field("skin", &CharacterMover::skin)
      .field("grounded", &CharacterMover::grounded)
      .field("velocity", &CharacterMover::velocity);
}

}  // namespace fd
