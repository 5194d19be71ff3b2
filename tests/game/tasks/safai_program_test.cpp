// Cleaning stops on the walkers' test floor: the named cleaner stops and cleans for the stop's time,
// then walks on; anyone else walks through.
#include <gtest/gtest.h>

#include "game/tasks/safai_program.h"
#include "tests/game/npc/npc_world.h"

namespace fd::npc_test {
namespace {

// Places a cleaning stop at z = 1, between a walker starting at z = -8 and a next marker at z = 6,
// and follows the visit from arrival to departure. The walker really walks there, but its entry is
// dispatched by hand once it is close enough. The stop then switches off the walker's NavMeshTest
// and agent, plays the cleaning, swaps the broom and the mess, and hands the walking back after 3
// s. A walker also switches itself off when it arrives at its destination, so enabled() tells
// walking from standing in both situations.
class CleaningStop : public NpcWorld {
 protected:
  CleaningStop() {
    // The clip lasts 1 s and loops, since the cleaning has to fill a stop of 3 s.
    anim->library().add_text(AssetKind::AnimClip, "t_cleaning",
                             R"({"duration": 1, "loop": true, "tracks": {"body": {"rotation": [[0, 30, 0, 0], [0.5, 40, 0, 0]]}}})");
    // As the family's: a looping activity ends when the member walks off.
    anim->library().add_text(AssetKind::AnimController, "t_cleaner",
                             R"({"parameters": ["walk"], "states": [{"name": "Idle", "clip": "t_idle"}, {"name": "Walk", "clip": "t_walk"},
                                 {"name": "TCleaning", "clip": "t_cleaning"}],
                                 "default": "Idle", "transitions": [{"from": ["Idle", "TCleaning"], "to": "Walk", "when": {"walk": true}, "fade": 0.2},
                                                                    {"from": "Walk", "to": "Idle", "when": {"walk": false}, "fade": 0.2}]})");
    stop_point_ = &point("Stop", {0, 0, 1});
    next_ = &point("NextStop", {0, 0, 6});
    cleaner_ = &walker({0, 0, -8}, stop_point_);
    // This controller has no transition into TCleaning, so the state is reached only when
    // something plays it directly. It leaves for Walk as soon as "walk" is true.
    anim_of(*cleaner_).controller.name = "t_cleaner";
    world->begin_construction();
    stop_ = &stop_point_->add<SafaiProgram>();
    stop_->Clean.name = "t_cleaning";
    stop_->NextDelayTime = 3;
    stop_->NextDestination = next_->id();
    stop_->Player = cleaner_->object().id();
    // The broom starts hidden and the mess shown, so both lists have a visible effect when the
    // cleaning starts.
    broom_ = &point("Broom", {0, 0, 1});
    broom_->set_active(false);
    mess_ = &point("Mess", {0, 0, 1});
    stop_->Enables = {broom_->id()};
    stop_->Disables = {mess_->id()};
    world->end_construction();
  }
  SceneObject& body(NavMeshTest& w) { return w.object(); }
  // Walks `w` until it is within the stop's 1 m volume, and reports its entry there.
  void walk_into_stop(NavMeshTest& w) {
    // A failed ASSERT leaves only this helper, not the case that called it.
    ASSERT_GT(seconds_until([&] { return distance(body(w).position(), stop_point_->position()) < 1.0f; }), 0);
    enter(*stop_, body(w));
  }
  bool cleaning(NavMeshTest& w) { return anim_of(w).state == "TCleaning"; }

  SceneObject *stop_point_ = nullptr, *next_ = nullptr, *broom_ = nullptr, *mess_ = nullptr;
  NavMeshTest* cleaner_ = nullptr;
  SafaiProgram* stop_ = nullptr;
};

TEST_F(CleaningStop, TheCleanerStopsCleansForTheStopsTimeThenWalksOnAndTheStopGoes) {
  // The stop needs both the named walker and this tag, which marks a member walking on its own.
  body(*cleaner_).set_tag("OtherPlayers");
  walk_into_stop(*cleaner_);
  EXPECT_TRUE(stop_->Done);
  EXPECT_FALSE(cleaner_->enabled());
  EXPECT_FALSE(agent_of(*cleaner_).enabled());
  EXPECT_TRUE(broom_->active_self());
  EXPECT_FALSE(mess_->active_self());
  frames(1);
  EXPECT_TRUE(cleaning(*cleaner_));
  EXPECT_TRUE(anim_of(*cleaner_).root_motion);
  seconds(0.3f);  // the walk's last step fades out under the cleaning
  const Vec3 there = body(*cleaner_).position();
  // With the 0.3 s and the single frame before it, this comes to a little over 2.9 s, just short
  // of the stop's 3 s.
  seconds(2.6f);
  EXPECT_TRUE(cleaning(*cleaner_)) << "still cleaning, not walking on the spot";
  EXPECT_LT(distance(body(*cleaner_).position(), there), 0.05f);
  EXPECT_TRUE(stop_point_->active_self());

  // Now about 3.05 s in, just past the end of the stop.
  seconds(0.15f);
  EXPECT_FALSE(stop_point_->active_self());
  EXPECT_TRUE(cleaner_->enabled());
  EXPECT_TRUE(agent_of(*cleaner_).enabled());
  EXPECT_EQ(cleaner_->Destination, ObjectRef{next_->id()});
  EXPECT_FALSE(anim_of(*cleaner_).root_motion);
  EXPECT_GT(seconds_until([&] { return !cleaner_->enabled(); }), 0) << "it arrives at the next stop";
  EXPECT_LT(distance(body(*cleaner_).position(), next_->position()), 0.6f);
}

TEST_F(CleaningStop, OnlyTheNamedCleanerTaggedAsWalkingOnItsOwnStopsAndOnlyOnce) {
  struct Case {
    const char* what;
    bool same_name;
    const char* tag;
  };
  // Each case breaks one condition only: the first has the right tag on a walker that is not
  // named, the second names the walker but gives it the wrong tag.
  for (const Case c : {Case{"another member", false, "OtherPlayers"}, Case{"the cleaner as the player", true, "Player"}}) {
    SCOPED_TRACE(c.what);
    NavMeshTest& passer = walker({0, 0, -3}, next_);
    body(passer).set_tag(c.tag);
    if (c.same_name) stop_->Player = passer.object().id();
    walk_into_stop(passer);
    EXPECT_FALSE(stop_->Done);
    EXPECT_TRUE(passer.enabled()) << "it walks through";
    EXPECT_FALSE(broom_->active_self());
  }
  // The second case left Player pointing at a passer, so the real cleaner has to be named again.
  stop_->Player = cleaner_->object().id();
  body(*cleaner_).set_tag("OtherPlayers");
  walk_into_stop(*cleaner_);
  ASSERT_TRUE(stop_->Done);
  seconds(3.1f);
  ASSERT_TRUE(cleaner_->enabled());
  stop_point_->set_active(true);  // should it come back, it cleans no more
  // Name and tag still match here; it is Done, still set from the first visit, that has to keep
  // the stop from cleaning again.
  enter(*stop_, body(*cleaner_));
  EXPECT_TRUE(cleaner_->enabled());
}

TEST_F(CleaningStop, WithoutANextDestinationTheCleanerResumesTheTargetItHad) {
  SceneObject& far = point("FarEnd", {0, 0, 9});
  // The far end is at z = 9, so the walker passes the stop at z = 1 without having it as its
  // target. With NextDestination empty, the stop must leave this target in place.
  cleaner_->Destination = far.id();  // the stop lies on its way
  stop_->NextDestination = ObjectRef{};
  body(*cleaner_).set_tag("OtherPlayers");
  walk_into_stop(*cleaner_);
  seconds(3.1f);
  EXPECT_EQ(cleaner_->Destination, ObjectRef{far.id()});
  EXPECT_GT(seconds_until([&] { return !cleaner_->enabled(); }), 0);
  EXPECT_LT(distance(body(*cleaner_).position(), far.position()), 0.6f);
}

}  // namespace
}  // namespace fd::npc_test
