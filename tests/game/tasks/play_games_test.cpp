// The play and party games: the catch game, hide-and-seek, the dance floor, the race and the party.
// Their animations and walking are played in the levels' console cases; here the counts, the order
// and the timing.
#include <gtest/gtest.h>

#include "engine/nav/nav_agent.h"
#include "game/tasks/birthday_finish.h"
#include "game/tasks/catch_and_win.h"
#include "game/tasks/catch_us.h"
#include "game/tasks/do_the_dance.h"
#include "game/tasks/find_friends.h"
#include "game/tasks/jumper.h"
#include "game/tasks/race_starter.h"
#include "game/tasks/racer_jump.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// Plays the games on level 7 by dispatching trigger entries and calling the button methods
// directly, then stepping time until a state changes. A case usually builds a volume, fills in its
// references by hand and runs one frame, so that the component's first-frame setup is done before
// anyone enters. The catch game and the hiding spots keep their counts in static members shared
// between instances, and that first frame also clears whatever an earlier case left there. Waits
// are measured one after another, each starting where the previous one ended.
class PlayGames : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    open_level(7);
    gm().StartOk();
    frames(1);
  }
  void enter(Component& volume, SceneObject& body) {
    world().dispatch_trigger(World::TriggerPhase::Enter, volume.object().id(), body.id());
  }
  SceneObject& player() { return *gm().controlled(); }
  SceneObject& body(const char* tag) {
    SceneObject& o = world().create_object(tag);
    o.set_tag(tag);
    return o;
  }
  // No collider is added, because enter() sends the event to the object directly.
  template <class T>
  T& volume(const char* name) {
    return world().create_object(name).add<T>();
  }
};

TEST_F(PlayGames, EachRunnerCaughtCountsOnceAndTheThirdCatchWins) {
  CatchAndWin* triggers[3];
  const char* runners[3] = {"/Family/Son", "/Family/Daughter", "/Family/Mother"};
  // Each runner gets a trigger of its own, tied to it through MyPlayer; only the count is shared.
  for (int i = 0; i < 3; ++i) {
    SceneObject& runner = at(runners[i]);
    runner.add<NavAgent>();
    triggers[i] = &volume<CatchAndWin>("Catch");
    triggers[i]->MyPlayer = runner.id();
    triggers[i]->GM = gm().id();
  }
  frames(1);  // their first frames reset the count and put them on their runners
  EXPECT_EQ(CatchAndWin::Counter, 0);
  EXPECT_EQ(triggers[1]->object().position(), at(runners[1]).position());

  // Anyone but the player leaves the runner running.
  enter(*triggers[0], body("OtherPlayers"));
  EXPECT_TRUE(part<NavAgent>(runners[0]).enabled());
  EXPECT_EQ(CatchAndWin::Counter, 0);

  enter(*triggers[0], player());
  enter(*triggers[0], player());  // the same frame: the trigger goes only at its end
  EXPECT_EQ(CatchAndWin::Counter, 1);
  EXPECT_FALSE(part<NavAgent>(runners[0]).enabled());
  enter(*triggers[1], player());
  // Lets the first two triggers go, so the third catch has to win on the shared count and not on
  // triggers still present.
  frames(1);
  EXPECT_EQ(CatchAndWin::Counter, 2);
  EXPECT_FALSE(gm().outcome_started());
  enter(*triggers[2], player());
  EXPECT_TRUE(gm().outcome_started());
  frames(1);
  EXPECT_EQ(world().find_first<CatchAndWin>(true), nullptr);
}

TEST_F(PlayGames, ARunnerDashesStraightAwayFromTheChaserButStaysInItsCorner) {
  struct Case {
    Vec3 runner, chaser, home;
    Vec3 to;
  };
  // In the second case the runner at x = 4 flees from x = 2 along +x. A whole dash would end at x
  // = 10, but home is at 0 and the limit is 6, so it ends at x = 6. In the last case the chaser is
  // 3 m behind in z, so the runner goes from z = 1 to z = 7 and keeps its own height of 0.2.
  const Case cases[] = {
      {{0, 0, 0}, {-2, 0, 0}, {0, 0, 0}, {6, 0, 0}},        // straight away, a whole dash
      {{4, 0, 0}, {2, 0, 0}, {0, 0, 0}, {6, 0, 0}},         // pulled back to the corner's edge
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 6}},         // on top of him: off along +z
      {{1, 0.2f, 1}, {1, 5, -2}, {1, 0, 1}, {1, 0.2f, 7}},  // heights do not count
  };
  for (const Case& c : cases) {
    // The two sixes are the length of a dash and the farthest the runner may end up from home.
    const Vec3 to = flee_point(c.runner, c.chaser, c.home, 6, 6);
    EXPECT_NEAR(to.x, c.to.x, 1e-4f);
    EXPECT_NEAR(to.y, c.to.y, 1e-4f);
    EXPECT_NEAR(to.z, c.to.z, 1e-4f);
  }
}

TEST_F(PlayGames, HidingSpotsCountTheFriendsFoundAndTheThirdWinsASecondLater) {
  SceneObject& panel = world().create_object("StatusPanel");
  panel.set_active(false);
  Label& line = world().create_object("Status").add<Label>();
  std::vector<FindFriends*> spots;
  // Three spots hold a friend and one is empty, so the count can only reach 3 if the empty one is
  // left out.
  for (bool caught : {true, false, true, true}) {
    FindFriends& f = volume<FindFriends>("Spot");
    f.Caught = caught;
    f.StatusPanel = panel.id();
    f.Status = line.id();
    f.HidingPerson = world().create_object("Friend").id();
    spots.push_back(&f);
  }
  // Starts from a wrong value on purpose, so that the reset is visible.
  FindFriends::friendsCount = 7;
  frames(1);
  EXPECT_EQ(FindFriends::friendsCount, 0);  // reset by every spot's first frame

  enter(*spots[0], body("OtherPlayers"));
  EXPECT_FALSE(panel.active_self());
  enter(*spots[0], player());
  EXPECT_TRUE(panel.active_self());
  EXPECT_EQ(line.text, "You have Caught 1 friend out of 3");
  enter(*spots[1], player());
  EXPECT_EQ(line.text, "No one here! Find somewhere else");
  EXPECT_EQ(FindFriends::friendsCount, 1);
  const ObjectId empty = spots[1]->object().id();
  frames(1);
  EXPECT_EQ(world().get(empty), nullptr);  // an empty spot is used up too
  enter(*spots[2], player());
  // Taken before the entry, since the spot is destroyed once the level is won and only its id can
  // still be looked up.
  const ObjectId last = spots[3]->object().id();
  enter(*spots[3], player());
  EXPECT_EQ(line.text, "You have Caught 3 friend out of 3");
  EXPECT_FALSE(active(gm().Controls));
  EXPECT_NEAR(seconds_until([&] { return gm().outcome_started(); }), 1.0f, 0.02f);
  frames(1);
  EXPECT_EQ(world().get(last), nullptr);
}

TEST_F(PlayGames, FiveDancesOneButtonAtATimeAndTheLevelEndsFourSecondsAfterTheFifth) {
  DoTheDance& floor = volume<DoTheDance>("DanceFloor");
  // The marker becomes the floor's first child, which must be hidden when the player steps on.
  world().create_object("Marker", floor.object().id());
  // Clips and buttons are parallel lists: entry i of each belongs to dance i, and both need
  // kDances entries.
  for (int i = 0; i < DoTheDance::kDances; ++i) {
    floor.Anims.push_back(ClipAsset{"dance_" + std::to_string(i + 1)});
    floor.DanceButtons.push_back(world().create_object("Button").id());
  }
  frames(1);
  EXPECT_EQ(floor.Player, player().id());
  enter(floor, body("OtherPlayers"));
  // The first button is shown by a delayed call, so a pending "ShowButton" would mean that the
  // wrong body had started the dancing.
  EXPECT_FALSE(floor.is_invoking("ShowButton"));
  enter(floor, player());
  EXPECT_FALSE(floor.object().child(0)->active_self());
  for (ObjectRef o : gm().CharacterGUI) EXPECT_FALSE(active(o));
  EXPECT_NEAR(seconds_until([&] { return active(floor.DanceButtons[0]); }), 2.0f, 0.02f);
  for (int i = 0; i < DoTheDance::kDances; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(floor.count, i);
    floor.Dance();
    EXPECT_FALSE(active(floor.DanceButtons[size_t(i)]));  // hidden at once
    // If this press counted, the count would be one too high at the top of the next pass, or the
    // next button would not come 4 s after the first press.
    floor.Dance();                                       // a second press starts nothing
    if (i < DoTheDance::kDances - 1) {
      EXPECT_NEAR(seconds_until([&] { return active(floor.DanceButtons[size_t(i + 1)]); }), 4.0f, 0.02f);
    }
  }
  // Counting from zero, the fifth dance is number 4; the press that starts it does not move the
  // count on to 5.
  EXPECT_EQ(floor.count, 4);
  EXPECT_NEAR(seconds_until([&] { return gm().outcome_started(); }), 4.0f, 0.02f);
}

TEST_F(PlayGames, TheRaceStartsEveryOpponentWhoRunsStraightOnAtFiveMetresASecond) {
  SceneObject& race = world().create_object("LevelNineRace");
  gm().LevelNineRace = race.id();
  SceneObject& line = world().create_object("StartLine");
  RaceStarter& starter = world().create_object("StartPanel").add<RaceStarter>();
  starter.StartLine = line.id();
  SceneObject& a = world().create_object("OpponentA");
  // The two opponents face different ways, so running along a fixed world axis would fail for one
  // of them.
  a.set_rotation(Quat::euler(0, 90, 0));
  a.add<RacerJump>();
  SceneObject& b = world().create_object("OpponentB");
  b.add<RacerJump>();
  starter.Opponents = {a.id(), b.id()};
  frames(1);
  seconds(1);
  EXPECT_EQ(a.position(), Vec3{});  // nobody runs before the start
  starter.LetsRun();
  EXPECT_FALSE(race.active_self());
  EXPECT_FALSE(line.active_self());
  EXPECT_TRUE(part<RacerJump>(a).run && part<RacerJump>(b).run);
  // At 5 m a second, 2 s of running covers the 10 m expected below.
  seconds(2);
  EXPECT_NEAR(a.position().x, 10, 0.1f);  // along its own forward: +x at heading 90
  EXPECT_NEAR(a.position().z, 0, 1e-3f);
  EXPECT_NEAR(b.position().z, 10, 0.1f);
}

TEST_F(PlayGames, AHurdleShowsThePlayerTheJumpHintForTwoSecondsAndIgnoresOtherTags) {
  SceneObject& hint = world().create_object("JumpText");
  hint.set_active(false);
  Jumper& hurdle = volume<Jumper>("Hurdle");
  hurdle.JumpText = hint.id();
  frames(1);
  enter(hurdle, body("FootBall"));
  enter(hurdle, body("OtherPlayers"));
  EXPECT_FALSE(hint.active_self());
  enter(hurdle, player());
  EXPECT_TRUE(hint.active_self());
  EXPECT_NEAR(seconds_until([&] { return !hint.active_self(); }), 2.0f, 0.02f);
}

TEST_F(PlayGames, ThePartyFadesSetsItselfUpASecondLaterAndWinsTwoSecondsAfterThat) {
  SceneObject& party = world().create_object("Party");
  party.set_active(false);
  SceneObject& cake = world().create_object("CarriedCakeMarker");
  BirthdayFinish& place = volume<BirthdayFinish>("PartyPlace");
  place.EnableObjects = {party.id()};
  place.DisableObjects = {cake.id()};
  frames(1);
  enter(place, body("OtherPlayers"));
  // Leaves time for a fade to show, had the wrong tag started one.
  frames(2);
  EXPECT_FALSE(active(gm().f_Image));
  enter(place, player());
  EXPECT_FALSE(active(gm().Controls));
  EXPECT_NEAR(seconds_until([&] { return party.active_self(); }), 1.0f, 0.02f);
  EXPECT_FALSE(cake.active_self());
  EXPECT_FALSE(gm().outcome_started());
  // Counted from the moment the party appears, so the win comes 3 s after the player's entry.
  EXPECT_NEAR(seconds_until([&] { return gm().outcome_started(); }), 2.0f, 0.02f);
}

}  // namespace
}  // namespace fd::level_flow_test
