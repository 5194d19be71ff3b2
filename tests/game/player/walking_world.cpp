/*
 * Builds the small world the walking tests run in: physics, animation and an in-memory store, with
 * no scene loaded. The constructor registers the types and adds the clips and the controller under
 * fixed names, and member() refers to them by those names, so the two must change together. Tests
 * place boxes and members, then advance time through frames() in equal steps.
 */
#include "tests/engine/store/memory_store.h"
#include "tests/game/player/walking_world.h"

#include "app/all_types.h"
#include "engine/anim/anim_system.h"
#include "engine/core/quat.h"
#include "engine/physics/collider.h"
#include "game/core/game_manager.h"

namespace fd::walking_test {
namespace {

// Clips that only hold the body still: what plays is read from the controller and the clip fields.
constexpr const char* kStill = R"({"duration": 1, "loop": true, "tracks": {"body": {"rotation": [[0, 0, 0, 0]]}}})";

// The way back to Idle has no condition and stands last, after the three that each ask for a bool.
// "die" has no state here; only clip mode lists it.
constexpr const char* kController = R"({
  "parameters": ["walk", "run", "back"],
  "states": [ {"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}, {"name": "Run", "clip": "run"},
              {"name": "Back", "clip": "back"} ],
  "default": "Idle",
  "transitions": [
    {"from": ["Idle", "Walk", "Run", "Back"], "to": "Back", "when": {"back": true}},
    {"from": ["Idle", "Walk", "Run", "Back"], "to": "Run", "when": {"run": true}},
    {"from": ["Idle", "Walk", "Run", "Back"], "to": "Walk", "when": {"walk": true}},
    {"from": ["Idle", "Walk", "Run", "Back"], "to": "Idle"} ]
})";

}  // namespace

WalkingWorld::WalkingWorld() {
  register_all_types(registry);
  world = std::make_unique<World>(registry, test::with_memory_store());
  world->add_system<PhysicsWorld>();
  auto& anim = world->add_system<AnimSystem>();
  for (const char* clip : {"idle", "walk", "run", "back", "die"}) anim.library().add_text(AssetKind::AnimClip, clip, kStill);
  anim.library().add_text(AssetKind::AnimController, "walker", kController);
}

// `top` is the middle of the upper face, not the centre: a top at y = 3 with a height of 3 puts
// the centre at 1.5 and the base on the floor.
SceneObject& WalkingWorld::box(const std::string& name, Vec3 top, Vec3 size, const std::string& tag) {
  world->begin_construction();
  SceneObject& o = world->create_object(name);
  o.set_position(top - Vec3{0, size.y / 2, 0});
  o.set_tag(tag);
  o.add<Collider>().size = size;
  world->end_construction();
  return o;
}

SceneObject& WalkingWorld::member(Vec3 feet, float heading, bool clip_mode) {
  world->begin_construction();
  SceneObject& m = world->create_object("Member");
  m.set_position(feet);
  m.set_rotation(Quat::from_heading(heading));
  // The child must be called "body", the name of the track in kStill.
  world->create_object("body", m.id()).set_local_position({0, 1, 0});
  auto& capsule = m.add<CharacterMover>();
  capsule.radius = 0.3f;
  capsule.height = 1.8f;
  // Half the height, so the capsule reaches from the feet at 0 up to 1.8.
  capsule.center = {0, 0.9f, 0};
  if (clip_mode) {
    auto& c = m.add<ClipAnimation>();
    c.clips = {{"idle"}, {"walk"}, {"run"}, {"die"}};
    c.clip.name = "idle";
  } else {
    m.add<AnimationController>().controller.name = "walker";
  }
  m.add<PlayerMove>();
  m.add<PlayerInputControllerC>();
  auto& a = m.add<PlayerAnimationC>();
  // Must agree with the branch above: true only when the member was given an AnimationController.
  a.b_Animator = !clip_mode;
  a.idle.name = "idle";
  a.walk.name = "walk";
  a.run.name = "run";
  a.die.name = "die";
  world->end_construction();
  return m;
}

void WalkingWorld::level(int number) {
  SceneObject& o = world->create_object("GameManager");
  auto& gm = o.add<GameManager>();
  // Switched off, so the manager is there to carry the level number, not to run a level.
  gm.set_enabled(false);
  gm.Level = number;
}

void WalkingWorld::frames(int n) {
  for (int i = 0; i < n; ++i) world->frame(kFrame);
}

}  // namespace fd::walking_test
