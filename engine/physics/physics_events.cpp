// Trigger and collision events: this step's overlaps and contacts against the last step's.
#include <algorithm>

#include "engine/physics/internal/physics_state.h"
#include "engine/physics/physics_world.h"

namespace fd {
namespace {
// Shapes closer than this touch (metres): resting contacts hover around zero, and a bounce leaves
// farther than this at once.
constexpr float kTouchDistance = 0.01f;
}  // namespace

void PhysicsWorld::collect_trigger_events() {
  State& s = *state_;
  s.pair_scratch.clear();
  s.triggers_space.overlaps(s.pair_scratch);
  std::vector<State::Overlap>& now = s.overlap_scratch;
  now.clear();
  for (auto [ti, ai] : s.pair_scratch) {
    const State::TriggerEntry& t = s.triggers[ti];
    const State::Actor& body = s.actors[ai];
    if (!t.live || !body.live || !body.proxy || t.actor == ai) continue;
    const State::Actor& owner = s.actors[t.actor];
    if (s.object_gone(owner.object) || s.object_gone(body.object)) continue;
    now.push_back({t.serial, body.proxy_serial, ti, ai, owner.object, body.object});
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end(), [](const auto& a, const auto& b) { return a.same_pair(b); }),
            now.end());

  s.trigger_events.clear();
  const std::vector<State::Overlap>& before = s.overlaps;
  size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i] < now[j])) {
      // Gone from the overlaps. Only a pair whose two sides are still in physics has an exit; the
      // rest left physics, which ends overlaps without a word.
      const State::Overlap& o = before[i++];
      if (s.trigger_alive(o) && s.body_alive(o) && !s.object_gone(o.trigger_object) && !s.object_gone(o.body_object)) {
        s.trigger_events.push_back({World::TriggerPhase::Exit, o});
      }
    } else if (i == before.size() || now[j] < before[i]) {
      s.trigger_events.push_back({World::TriggerPhase::Enter, now[j++]});
    } else {
      s.trigger_events.push_back({World::TriggerPhase::Stay, now[j++]});
      ++i;
    }
  }
  s.overlaps.swap(now);
}

void PhysicsWorld::collect_collision_events() {
  State& s = *state_;
  s.contact_scratch.clear();
  s.dynamics.contacts(kTouchDistance, s.contact_scratch);
  std::vector<State::Touch>& now = s.touch_scratch;
  now.clear();
  for (const SolidContact& c : s.contact_scratch) {
    const State::Actor* a = s.actor_at(c.key_a);
    const State::Actor* b = s.actor_at(c.key_b);
    if (!a || !b || a == b) continue;
    if (a->solid != State::Solid::Body && b->solid != State::Solid::Body) continue;
    if (s.object_gone(a->object) || s.object_gone(b->object)) continue;
    State::Touch t{a->serial, b->serial, c.key_a, c.key_b, c.point, c.normal};
    if (t.serial_b < t.serial_a) {
      std::swap(t.serial_a, t.serial_b);
      std::swap(t.actor_a, t.actor_b);
      t.normal = -t.normal;
    }
    now.push_back(t);
  }
  std::sort(now.begin(), now.end());
  auto same = [](const State::Touch& x, const State::Touch& y) { return x.serial_a == y.serial_a && x.serial_b == y.serial_b; };
  now.erase(std::unique(now.begin(), now.end(), same), now.end());
  s.new_touches.clear();
  std::set_difference(now.begin(), now.end(), s.touching.begin(), s.touching.end(), std::back_inserter(s.new_touches));
  s.touching.swap(now);
}

void PhysicsWorld::dispatch_events() {
  State& s = *state_;
  World& world = *s.world;
  // Handlers may switch colliders off, destroy objects or add new ones: every event is checked
  // against the state of things when its turn comes, and nothing is held by reference across a call.
  for (size_t k = 0; k < s.trigger_events.size(); ++k) {
    State::TriggerEvent e = s.trigger_events[k];
    if (!s.trigger_alive(e.pair) || !s.body_alive(e.pair)) continue;
    if (s.object_gone(e.pair.trigger_object) || s.object_gone(e.pair.body_object)) continue;
    world.dispatch_trigger(e.phase, e.pair.trigger_object, e.pair.body_object);
  }
  auto alive = [&s](uint32_t index, uint64_t serial) -> const State::Actor* {
    const State::Actor* a = s.actor_at(index);
    return a && a->serial == serial && !s.object_gone(a->object) ? a : nullptr;
  };
  for (size_t k = 0; k < s.new_touches.size(); ++k) {
    State::Touch t = s.new_touches[k];
    for (int side = 0; side < 2; ++side) {
      const State::Actor* self = side == 0 ? alive(t.actor_a, t.serial_a) : alive(t.actor_b, t.serial_b);
      const State::Actor* other = side == 0 ? alive(t.actor_b, t.serial_b) : alive(t.actor_a, t.serial_a);
      if (!self || !other) break;
      Collision hit;
      hit.other = other->object;
      hit.other_tag = world.get(other->object)->tag();
      hit.point = t.point;
      hit.normal = side == 0 ? t.normal : -t.normal;
      hit.relative_velocity = self->step_velocity - other->step_velocity;
      ObjectId to = self->object;
      world.dispatch_collision(to, hit);
    }
  }
}

}  // namespace fd
