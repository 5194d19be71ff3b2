// The wanderer's picks: its first target, and never the same target twice in a row.
#include "game/npc/random_destinations.h"

#include <gtest/gtest.h>

#include "tests/game/npc/npc_world.h"

namespace fd::npc_test {
namespace {

// Drives a RandomDestinations object through its pick on the first frame and its pick on an
// arrival, and checks that DestinationName, valueSaved and the walker's Destination agree.
// wanderer() builds the object and its candidates, a frame makes the first pick, and reach() then
// sends in a body with the current target's name. reach() uses the index found by index_of(),
// which is -1 while no candidate matches, so a target must have been picked before it is called.
class Wanderer : public NpcWorld {
 protected:
  // A wanderer with `count` candidates named Stop0, Stop1, ..., each a body of its own name.
  RandomDestinations& wanderer(int count, int first_draw) {
    NavMeshTest& w = walker({0, 0, -10}, nullptr);
    w.KeepGoing = true;
    auto& r = w.object().add<RandomDestinations>();
    for (int i = 0; i < count; ++i) r.Destination.push_back(point("Stop" + std::to_string(i), {float(i) - 4, 0, 8}).id());
    r.randomNumber = first_draw;
    return r;
  }
  int index_of(const RandomDestinations& r) const {
    for (size_t i = 0; i < r.Destination.size(); ++i)
      if (world->get(r.Destination[i])->name() == r.DestinationName) return int(i);
    return -1;
  }
  // A body named like the current target enters the wanderer's volume.
  void reach(RandomDestinations& r) { enter(r, *world->get(r.Destination[size_t(index_of(r))])); }
};

TEST_F(Wanderer, StartsForOneOfTheFirstEightAndAimsItsWalkerThere) {
  // One pick could fall below 8 by chance. If all ten candidates took part evenly, twenty runs
  // would all do so with a chance of 0.8^20, about 1 in 87.
  for (int run = 0; run < 20; ++run) {
    RandomDestinations& r = wanderer(10, 3);
    frames(1);
    const int a = index_of(r);
    ASSERT_GE(a, 0);
    EXPECT_LT(a, 8) << "only the first eight candidates take part";
    EXPECT_EQ(r.valueSaved, a);
    EXPECT_EQ(r.randomNumber, 3) << "the first draw is left alone";
    EXPECT_EQ(part<NavMeshTest>(r.object()).Destination, r.Destination[size_t(a)]);
    world->destroy(r.object().id());
  }
}

TEST_F(Wanderer, EachArrivalPicksAnotherTargetNeverTheOneJustReached) {
  RandomDestinations& r = wanderer(8, 0);
  frames(1);
  int previous = index_of(r);
  std::vector<int> seen(8, 0);
  for (int arrival = 0; arrival < 200; ++arrival) {
    reach(r);
    const int now = index_of(r);
    ASSERT_NE(now, previous) << "arrival " << arrival;
    ASSERT_EQ(r.valueSaved, now);
    ASSERT_EQ(part<NavMeshTest>(r.object()).Destination, r.Destination[size_t(now)]);
    ++seen[size_t(now)];
    previous = now;
  }
  // 200 arrivals over 8 candidates average 25 each, so a limit of 5 leaves wide room for chance
  // and still catches a candidate that is left out.
  for (int i = 0; i < 8; ++i) EXPECT_GT(seen[size_t(i)], 5) << "candidate " << i << " is hardly ever picked";
}

TEST_F(Wanderer, TheAuthoredFirstDrawIsUsedOnTheFirstArrivalWhenItDiffers) {
  RandomDestinations& r = wanderer(8, 0);
  frames(1);
  // Adding 5 modulo 8 cannot give the start index back: a start of 6 gives 11 % 8 = 3.
  const int authored = (r.valueSaved + 5) % 8;  // any draw other than the start one
  r.randomNumber = authored;
  reach(r);
  EXPECT_EQ(index_of(r), authored);
  EXPECT_EQ(r.valueSaved, authored);
}

TEST_F(Wanderer, OnlyABodyNamedLikeTheTargetCounts) {
  RandomDestinations& r = wanderer(8, 0);
  frames(1);
  const int before = index_of(r);
  SceneObject& stranger = point("Stranger", {});
  // The tag shows that being a player is not enough; the name decides.
  stranger.set_tag("Player");
  enter(r, stranger);
  EXPECT_EQ(index_of(r), before);
}

TEST_F(Wanderer, AShortListIsReportedAndASingleCandidateStaysTheTarget) {
  RandomDestinations& r = wanderer(1, 0);
  frames(1);
  EXPECT_TRUE(world->problems().contains("Destination holds 1 candidates"));
  reach(r);
  EXPECT_EQ(index_of(r), 0);
}

}  // namespace
}  // namespace fd::npc_test
