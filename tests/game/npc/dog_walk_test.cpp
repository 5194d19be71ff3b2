// The dog's round: the order of its places, its clips and its pause at each place.
#include "game/npc/dog_walk.h"

#include <gtest/gtest.h>

#include "engine/anim/clip_animation.h"
#include "tests/game/npc/npc_world.h"

namespace fd::npc_test {
namespace {

class DogRound : public NpcWorld {
 protected:
  // Needs at least one place, since the first becomes the walker's Destination. walker() switches
  // the dog on without a target, so that has to be filled in before the first frame runs. Place i
  // stands at x = 3i - 10, which gives -10, -7 and -4 for three places.
  DogWalk& dog(int places) {
    anim->library().add_text(AssetKind::AnimClip, "t_dog_idle", R"({"duration": 1, "loop": true, "tracks": {"body": {"rotation": [[0, 0, 0, 0]]}}})");
    anim->library().add_text(AssetKind::AnimClip, "t_dog_run", R"({"duration": 0.4, "loop": true, "tracks": {"body": {"rotation": [[0, 5, 0, 0]]}}})");
    NavMeshTest& w = walker({-10, 0, -10}, nullptr);
    w.dog = true;
    auto& clips = w.object().add<ClipAnimation>();
    clips.clips = {{"t_dog_idle"}, {"t_dog_run"}};
    clips.clip = {"t_dog_run"};
    auto& d = w.object().add<DogWalk>();
    d.Dog = w.object().id();
    d.idle = {"t_dog_idle"};
    d.run = {"t_dog_run"};
    for (int i = 0; i < places; ++i) {
      SceneObject& p = point("Place" + std::to_string(i), {float(i) * 3 - 10, 0, 5});
      p.set_tag("DogWalk");
      d.WalkPlaces.push_back(p.id());
    }
    w.Destination = d.WalkPlaces[0];
    return d;
  }
  // The first place's body is used for every arrival, wherever the dog is heading: DogWalk goes by
  // the tag and steps its own i, so one body can drive the whole round.
  void arrive(DogWalk& d) { enter(d, *world->get(d.WalkPlaces[0])); }
};

TEST_F(DogRound, VisitsItsPlacesInOrderAndWrapsToTheFirst) {
  struct Case {
    int places;
    std::vector<int> order;
  };
  // i starts at 0 and is stepped on each arrival, so three places give 1, 2 and then 0 again,
  // while a single place gives 0 every time.
  for (const Case& c : {Case{3, {1, 2, 0, 1, 2}}, Case{1, {0, 0, 0}}}) {
    SCOPED_TRACE(c.places);
    DogWalk& d = dog(c.places);
    frames(1);
    for (int expected : c.order) {
      arrive(d);
      EXPECT_EQ(d.i, expected);
      EXPECT_EQ(part<NavMeshTest>(d.object()).Destination, d.WalkPlaces[size_t(expected)]);
    }
    world->destroy(d.object().id());
  }
}

TEST_F(DogRound, AtEachPlaceItStandsInItsIdleClipForTwoSecondsThenRunsOn) {
  DogWalk& d = dog(3);
  frames(1);
  auto& clips = part<ClipAnimation>(d.object());
  NavAgent& agent = part<NavAgent>(d.object());
  arrive(d);
  EXPECT_EQ(clips.clip.name, "t_dog_idle");
  EXPECT_FALSE(agent.enabled()) << "it waits where it is instead of sliding on in its idle pose";
  const Vec3 at = d.object().position();
  // The two waits are 114 and 9 frames, so the checks fall at 1.9 s and 2.05 s, around the end of
  // the 2 s pause.
  seconds(1.9f);
  EXPECT_EQ(clips.clip.name, "t_dog_idle");
  EXPECT_LT(distance(d.object().position(), at), 1e-4f);
  seconds(0.15f);
  EXPECT_EQ(clips.clip.name, "t_dog_run");
  EXPECT_TRUE(agent.enabled());
  seconds(1);
  EXPECT_GT(distance(d.object().position(), at), 0.5f) << "on its way to the next place";
}

TEST_F(DogRound, TwoArrivalsCloseTogetherEachRunTheirOwnPause) {
  DogWalk& d = dog(3);
  frames(1);
  auto& clips = part<ClipAnimation>(d.object());
  arrive(d);
  seconds(1);
  arrive(d);
  seconds(1.05f);
  EXPECT_EQ(clips.clip.name, "t_dog_run") << "the first pause ends 2 s after its own start";
  // The first pause has already brought the run clip back, so idle is set by hand here. Only the
  // second pause, due at 3 s, is left to change it by the check at 3.05 s.
  clips.CrossFade("t_dog_idle");
  seconds(1);
  EXPECT_EQ(clips.clip.name, "t_dog_run") << "and so does the second";
}

TEST_F(DogRound, OnlyBodiesTaggedDogWalkCount) {
  DogWalk& d = dog(3);
  frames(1);
  SceneObject& other = point("Lamp", {});
  other.set_tag("Player");
  enter(d, other);
  EXPECT_EQ(d.i, 0);
}

}  // namespace
}  // namespace fd::npc_test
