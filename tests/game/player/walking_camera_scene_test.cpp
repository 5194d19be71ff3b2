// The walking camera and the outcome camera in the play scene as shipped: turning round the member in
// the hallway, along the outer wall and under the garden's tree, the lens never stands inside
// anything, the member stays on screen, and whatever scenery lies between lens and member is opened
// by the camera's cutaway; the distance only glides. Each level's success shot shows its target from
// a place with nothing in between, and some camera always draws the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/all_types.h"
#include "engine/data/asset_registry.h"
#include "tests/game/scenes_from_folder.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/player/rpg_camera.h"
#include "game/tasks/success.h"
#include "tests/engine/store/memory_store.h"

namespace fd {
namespace {

constexpr float kFrame = 1.0f / 60;


// Where a world point lies in a camera's view: in front of the lens and inside its frame.
bool on_screen(const SceneObject& eye, const Camera& lens, Vec3 point) {
  const Vec3 local = eye.rotation().inverse().rotate(point - eye.position());
  if (local.z <= lens.near_clip) return false;
  const float half_tall = std::tan(lens.fov * 0.5f * 3.14159265f / 180);
  return std::abs(local.y / local.z) < half_tall && std::abs(local.x / local.z) < half_tall * 16 / 9;
}

class SceneCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    register_all_types(types_);
    source_ = test::play_scene_only(types_, assets_);
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    world_->problems().set_sink({});
    world_->add_system<PhysicsWorld>();
    world_->set_scene_source(source_.get());
  }

  void open(int level) {
    ASSERT_TRUE(world_->store().set(keys::Level, level));
    Status st = world_->load_scene_now("MainScene");
    ASSERT_TRUE(st) << st.message();
    gm_ = world_->find_first<GameManager>(true);
    ASSERT_NE(gm_, nullptr);
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(kFrame);
  }

  // What stands between the lens and a point on the member, as text; empty when the view is open.
  // Samples along the line every 10 cm (thinner than any wall) up to the member's body; scenery there must lie in the
  // cutaway's clear core. People (anything walking) and invisible blockers do not count.
  std::string blocker(const SceneObject& eye, const Camera& lens, const SceneObject& member, Vec3 seen) const {
    const Cutaway cut{eye.position(), lens.cutaway_focus, lens.cutaway_radius};
    const float length = distance(eye.position(), seen);
    for (float along = lens.near_clip; along < length - 0.35f; along += 0.1f) {
      const Vec3 p = eye.position() + (seen - eye.position()) * (along / length);
      std::optional<ObjectId> hit = sphere_test(*world_, p, 0.02f, member.id());
      if (!hit) continue;
      const SceneObject* o = world_->get(*hit);
      if (!o || o->get<CharacterMover>()) continue;
      const MeshRenderer* look = o->get<MeshRenderer>();
      if (!look || !look->enabled()) continue;
      if ((look->is_static || look->see_through) && cut_away(cut, p)) continue;
      return o->path() + " at " + std::to_string(along) + " m";
    }
    return {};
  }

  // The walking camera following the level's member from `feet`, looking along `heading` at `pitch`.
  // Null when the scene has no member or walking camera.
  RPGCamera* walking_camera(Vec3 feet, float heading, float pitch) {
    SceneObject* member = gm_->controlled();
    SceneObject* eye = world_->get(gm_->MainCamera);
    RPGCamera* c = eye ? eye->get<RPGCamera>() : nullptr;
    if (!member || !c) return nullptr;
    eye->set_active(true);
    member->set_position(feet);
    c->target = member->id();
    c->x = heading;
    c->y = pitch;
    frames(120);  // settled: any glide over
    return c;
  }

  // Turns the walking camera once round its member, checking every frame.
  void turn_round(RPGCamera* camera, const char* where) {
    ASSERT_NE(camera, nullptr) << "no member or walking camera";
    RPGCamera& c = *camera;
    SceneObject& eye = c.object();
    const Camera* lens = eye.get<Camera>();
    SceneObject* member = world_->get(c.target);
    ASSERT_NE(lens, nullptr);
    ASSERT_NE(member, nullptr);
    world_->input().set_axis("Mouse X", 0.2f);  // a degree a frame
    auto orbit = [&] { return distance(eye.position(), member->position() + Vec3{0, c.targetHeight, 0}); };
    float before = orbit();
    for (int i = 0; i < 360; ++i) {
      frames(1);
      const float now = orbit();
      const std::string at = std::string(where) + ", heading " + std::to_string(c.x);
      // A glide's step, measured from the pivot, plus what a glide of the side adds to it.
      ASSERT_LE(std::abs(now - before), RPGCamera::kGlideIn * kFrame * 1.02f + 0.01f)
          << at << ": the distance jumped from " << before << " to " << now << " m";
      before = now;
      std::optional<ObjectId> inside = sphere_test(*world_, eye.position(), RPGCamera::kLensClearance);
      ASSERT_FALSE(inside) << at << ": the lens is inside " << world_->get(*inside)->path();
      if (i % 3 != 0) continue;  // the view itself every third degree: the sampling is the costly part
      for (float height : {1.7f, 1.0f, 0.4f}) {
        const Vec3 seen = member->position() + Vec3{0, height, 0};
        ASSERT_TRUE(on_screen(eye, *lens, seen)) << at << ": off screen at " << height << " m";
        const std::string hidden = blocker(eye, *lens, *member, seen);
        ASSERT_TRUE(hidden.empty()) << at << ": " << hidden << " hides the member at " << height << " m";
      }
    }
    world_->input().set_axis("Mouse X", 0);
  }

  TypeRegistry types_;
  AssetRegistry assets_;
  std::unique_ptr<test::ScenesFromFolder> source_;
  std::unique_ptr<World> world_;
  GameManager* gm_ = nullptr;
};

TEST_F(SceneCamera, TurningRoundTheMemberInTheHallwayKeepsHimInOpenView) {
  open(0);
  turn_round(walking_camera({-29.5f, 0.1f, 3}, 0, 20), "hallway");
}

TEST_F(SceneCamera, TurningRoundTheMemberAlongTheOuterWallKeepsHimInOpenView) {
  open(0);
  turn_round(walking_camera({-22.5f, 0.1f, 2.5f}, 0, 15), "inside the front wall");
  turn_round(walking_camera({-21.5f, 0.1f, 1}, 90, 35), "outside the front wall");
}

TEST_F(SceneCamera, TurningRoundTheMemberUnderTheGardenTreeKeepsTheLensOutOfItsCrown) {
  open(0);
  turn_round(walking_camera({-11.8f, 0.1f, 10}, 0, 40), "under the tree");
}

// Each level won where it starts: the success shot comes from a place inside nothing, its target on
// screen with nothing between; in the level whose outcome keeps the camera of play, some camera
// still draws.
TEST_F(SceneCamera, EveryLevelsSuccessShotSeesItsTargetWithNothingInBetween) {
  for (int level = 0; level < 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    open(level);
    frames(60);
    gm_->LevelComplete();
    frames(int(2.5f / kFrame));
    const Camera* shown = current_camera(*world_);
    ASSERT_NE(shown, nullptr) << "nothing draws the screen";
    SceneObject* outcome = world_->get(gm_->SuccessFailCam);
    ASSERT_NE(outcome, nullptr);
    if (!outcome->active_in_hierarchy()) continue;  // the football's own camera stays
    EXPECT_EQ(&shown->object(), outcome);
    const Success* shot = outcome->get<Success>();
    ASSERT_NE(shot, nullptr);
    const SceneObject* target = world_->get(shot->Target.at(size_t(level)));
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(shot->clear_view(outcome->position(), target->position()))
        << "blocked from " << outcome->position().x << ", " << outcome->position().y << ", " << outcome->position().z;
    EXPECT_TRUE(on_screen(*outcome, *shown, target->position()));
    // The target stands in the open where the member finishes, not inside a wall or a piece of
    // furniture (a view from anywhere would show that from outside). People there do not count.
    std::optional<ObjectId> inside = sphere_test(*world_, target->position(), 0.1f);
    const SceneObject* in = inside ? world_->get(*inside) : nullptr;
    EXPECT_TRUE(!in || in->get<CharacterMover>()) << "the target is inside " << in->path();
  }
}

}  // namespace
}  // namespace fd
