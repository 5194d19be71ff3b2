#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/internal/dynamics_space.h"
#include "engine/physics/physics_world.h"

namespace fd {

// One move, in three passes: up (a jump, plus the step offset when walking on the ground), across
// (collide and slide), down (undo the step lift, follow the move's own descent, and, when it was on
// the ground, snap down to ground within step_offset, so it walks down stairs and slopes instead of
// hopping off them). Every pass sweeps the real capsule and stops `skin` short of what it hits.
// A step up that lands on ground too steep to walk, or higher than step_offset, is taken back and the
// move is made again without it.
class MoveSolver {
 public:
  MoveSolver(const PhysicsWorld& physics, const CharacterMover& m, float half_height)
      : physics_(physics),
        mover_(m),
        half_height_(half_height),
        skin_(std::max(m.skin, 1e-4f)),
        step_(std::max(m.step_offset, 0.0f)),
        min_ground_y_(std::cos(std::clamp(m.slope_limit, 0.0f, 89.9f) * std::numbers::pi_v<float> / 180.0f)) {}

  Vec3 run(Vec3 start, Vec3 delta, bool was_grounded) {
    start = leave_overlaps(start);
    bool stepping = was_grounded && (delta.x != 0 || delta.z != 0) && delta.y <= 0;
    if (stepping) {
      Landing landing;
      Vec3 p = pass(start, delta, true, true, landing);
      float foot = start.y - half_height_;
      bool rose = p.y > start.y + 1e-3f;
      if (!rose || !landing.hit || (walkable(landing.surface) && landing.point.y <= foot + step_ + skin_)) return p;
      flags_ = 0;
    }
    Landing landing;
    return pass(start, delta, false, was_grounded && delta.y <= 0, landing);
  }
  uint8_t flags() const { return flags_; }

 private:
  struct Landing {
    bool hit = false;
    Vec3 point;
    Vec3 surface;  // normal of the surface under the contact (an edge's contact normal is not it)
  };

  bool walkable(Vec3 n) const { return n.y >= min_ground_y_ - 1e-4f; }
  bool sweep(Vec3 from, Vec3 motion, SolidHit& hit) const {
    return physics_.mover_sweep(mover_, from, from + motion, hit);
  }

  Vec3 pass(Vec3 p, Vec3 delta, bool step_up, bool snap, Landing& landing) {
    float up = std::max(delta.y, 0.0f), down = std::max(-delta.y, 0.0f);
    float lift = lift_up(p, up + (step_up ? step_ : 0), up);
    p.y += lift;
    p = slide(p, {delta.x, 0, delta.z}, step_up);
    p.y -= drop(p, std::max(lift - up, 0.0f) + down, snap, landing);
    return p;
  }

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

  // While lifted by the step offset every surface is a wall: the lift is what climbs, and sliding up
  // the round foot of the capsule over an edge would climb higher than the step offset allows.
  Vec3 slide(Vec3 p, Vec3 motion, bool lifted) {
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
      if (lifted || !walkable(n)) {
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
  // to ground a grounded walker should follow, edges included, so that it rounds the edge of a step
  // it walks off instead of floating off it.
  float drop(Vec3 p, float need, bool snap, Landing& landing) {
    float reach = need + 2 * skin_ + (snap ? step_ : 0);
    SolidHit hit;
    if (!sweep(p, Vec3::up() * -reach, hit)) return need;
    if (hit.normal.y > 0) flags_ |= CharacterMover::kBelow;
    landing.hit = true;
    landing.point = hit.point;
    landing.surface = walkable(hit.normal) ? hit.normal : surface_under(hit.point, p, hit.normal);
    // Closer than the skin (it started touching): rise back to the skin's gap.
    return std::max(hit.fraction * reach - skin_, -skin_);
  }

  // A capsule resting on a box's edge sees a slanted contact normal, not the face it stands on (and
  // Bullet rounds box edges by a few centimetres). Short lines down either side of the contact, past
  // the rounding, find the faces there; the flattest one counts.
  Vec3 surface_under(Vec3 point, Vec3 centre, Vec3 contact_normal) const {
    Vec3 side = normalize(Vec3{centre.x - point.x, 0, centre.z - point.z}) * 0.05f;
    Vec3 best = contact_normal;
    for (Vec3 d : {side, -side}) {
      Vec3 from = point + d + Vec3{0, 0.05f, 0};
      std::optional<LineHit> hit = physics_.line_test(from, from - Vec3{0, 0.1f, 0}, mover_.object().id());
      if (hit && hit->normal.y > best.y) best = hit->normal;
    }
    return best;
  }

  const PhysicsWorld& physics_;
  const CharacterMover& mover_;
  float half_height_, skin_, step_, min_ground_y_;
  uint8_t flags_ = 0;
};

uint8_t CharacterMover::move(Vec3 delta) {
  SceneObject& o = object();
  Vec3 start = o.position();
  // Moves usually come from update (frame time) and sometimes from fixed_update (a physics step).
  float dt = world().step() == World::Step::Physics ? world().fixed_step() : world().time().delta;
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  Vec3 centre;
  float half_height = 0;
  if (!physics || !physics->mover_centre(*this, centre, half_height)) {
    o.set_position(start + delta);
    flags_ = 0;
  } else {
    MoveSolver solver(*physics, *this, half_height);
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
