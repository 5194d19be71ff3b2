// Check-point chains, the minimap marker switch and the toggle.
#include <gtest/gtest.h>

#include "engine/kits/map_marker.h"
#include "game/world/checkpoint.h"
#include "game/world/map_marker_on_off.h"
#include "game/world/on_off.h"
#include "tests/game/world/toggles_world.h"

namespace fd::toggles_test {
namespace {

class Route : public TogglesWorld {
 protected:
  // A chain of three links, the first shown, the others waiting; the last one ends the route.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = object("Checkpoint" + std::to_string(i), i == 0);
      links[i] = &o.add<Checkpoint>();
      ids[i] = o.id();
    }
    links[0]->nextCheckpoint = ids[1];
    links[1]->nextCheckpoint = ids[2];
    links[2]->NoPoint = true;
    frames(1);
  }
  // Reaching a link destroys its object, so its pointer here must not be used after the next
  // frame; the ids can still be looked up and then give null.
  Checkpoint* links[3] = {};
  ObjectId ids[3];
};

TEST_F(Route, ReachingALinkSwitchesItsListsRemovesItAndShowsOnlyTheNextOne) {
  SceneObject& notice = object("Notice", false);
  SceneObject& old_marker = object("OldMarker");
  // One list starts with an empty reference and the other ends with one: the link has to skip it
  // and go on.
  links[0]->EnableObjects = {ObjectRef{}, notice.id()};
  links[0]->DisableObject = {old_marker.id(), ObjectRef{}};
  SceneObject& car = body("Player");

  enter(*links[0], car);
  EXPECT_TRUE(notice.active_self());
  EXPECT_FALSE(old_marker.active_self());
  EXPECT_TRUE(world->get(ids[1])->active_self());
  EXPECT_FALSE(world->get(ids[2])->active_self()) << "the chain skipped a link";
  // The car's body and the member can touch in one step: the link still fires once.
  notice.set_active(false);
  // No frame has run since the first entry, so the link still exists and can be entered. The
  // notice was hidden again by hand; if it came back, the link would have fired twice.
  enter(*links[0], body("Player"));
  EXPECT_FALSE(notice.active_self());
  frames(1);
  EXPECT_TRUE(gone(ids[0]));
}

TEST_F(Route, OnlyTheControlledMemberOrTheCarFiresALink) {
  // The tag match is case-sensitive, so "player" counts as a stranger like the others.
  for (const char* tag : {"OtherPlayers", "player", "Untagged", "Teachers"}) enter(*links[0], body(tag));
  frames(1);
  EXPECT_FALSE(gone(ids[0]));
  EXPECT_FALSE(world->get(ids[1])->active_self());
}

TEST_F(Route, TheLastLinkSwitchesItsListsAndVanishesWithoutShowingAnother) {
  SceneObject& counter = object("RaceClock", false);
  links[2]->EnableObjects = {counter.id()};
  links[2]->nextCheckpoint = ids[0];  // ignored: NoPoint ends the route
  // The state late in a route is made by hand: the first link is hidden, so that showing it by
  // mistake would be noticed.
  world->get(ids[0])->set_active(false);
  world->get(ids[2])->set_active(true);
  frames(1);
  enter(*links[2], body("Player"));
  frames(1);
  EXPECT_TRUE(counter.active_self());
  EXPECT_TRUE(gone(ids[2]));
  EXPECT_FALSE(world->get(ids[0])->active_self());
  EXPECT_TRUE(world->problems().lines().empty());
}

// With NoPoint unset, an empty successor counts as a setup mistake and is reported, whereas the
// last link in the test above leaves no report.
TEST_F(Route, ALinkWithNoNextAndNoEndMarkIsReportedAndStillFires) {
  links[0]->nextCheckpoint = {};
  SceneObject& notice = object("Notice", false);
  links[0]->EnableObjects = {notice.id()};
  enter(*links[0], body("Player"));
  frames(1);
  EXPECT_TRUE(notice.active_self());
  EXPECT_TRUE(gone(ids[0]));
  EXPECT_TRUE(reported("nextCheckpoint is empty"));
}

TEST_F(Route, EnableAndDisableAreCallableAlone) {
  SceneObject& a = object("A", false);
  SceneObject& b = object("B");
  links[1]->EnableObjects = {a.id()};
  links[1]->DisableObject = {b.id()};
  links[1]->Enable();  // on an inactive link too, as a button would
  EXPECT_TRUE(a.active_self());
  // Enable() works through its own list alone, so b stays shown until Disable() is called.
  EXPECT_TRUE(b.active_self());
  links[1]->Disable();
  EXPECT_FALSE(b.active_self());
}

class Markers : public TogglesWorld {
 protected:
  // marker_on sets the marker component, active the object that carries it; the two are
  // independent, and the tests check both.
  SceneObject& place(const std::string& name, bool marker_on, bool active = true) {
    SceneObject& o = object(name, active);
    o.add<MapMarker>().set_enabled(marker_on);
    return o;
  }
};

TEST_F(Markers, AStepsFirstFrameSwitchesTheMarkersButNotTheirObjects) {
  SceneObject& school = place("School", false);
  SceneObject& home = place("Home", true);
  SceneObject& park = place("Park", false, false);  // a marker on a hidden object
  SceneObject& step = object("DriveToSchool", false);
  auto& on_off = step.add<MapMarkerOnOff>();
  on_off.Enables = {school.id(), ObjectRef{}, park.id()};
  on_off.Disables = {home.id()};
  frames(2);
  EXPECT_TRUE(must(home.get<MapMarker>()).enabled()) << "switched before the step was shown";

  step.set_active(true);
  frames(1);
  EXPECT_TRUE(must(school.get<MapMarker>()).enabled());
  EXPECT_TRUE(must(park.get<MapMarker>()).enabled());
  EXPECT_FALSE(park.active_self());
  EXPECT_FALSE(must(home.get<MapMarker>()).enabled());
  EXPECT_TRUE(home.active_self());
  // Only the first frame: a marker switched back afterwards stays as it is put.
  must(home.get<MapMarker>()).set_enabled(true);
  step.set_active(false);
  // The second activation must not run the switch again, which would disable home's marker, as it
  // is in Disables.
  step.set_active(true);
  frames(2);
  EXPECT_TRUE(must(home.get<MapMarker>()).enabled());
}

TEST_F(Markers, AnObjectInBothListsEndsHiddenAndOneWithoutMarkerIsReported) {
  SceneObject& shop = place("Shop", false);
  SceneObject& bare = object("Lamppost");
  auto& on_off = object("Step").add<MapMarkerOnOff>();
  on_off.Enables = {shop.id(), bare.id()};
  // Enables is worked through before Disables, so for shop, which is in both, the later switch
  // wins and its marker ends off.
  on_off.Disables = {shop.id()};
  frames(1);
  EXPECT_FALSE(must(shop.get<MapMarker>()).enabled());
  EXPECT_TRUE(reported("Lamppost has no MapMarker"));
}

TEST_F(TogglesWorld, AToggleFlipsItsObjectEachPressAndReportsWhenItHasNone) {
  SceneObject& map = object("Map");
  SceneObject& hud = object("Hud");
  // The parent lets the test hide map without touching map's own flag.
  map.set_parent(hud.id());
  auto& toggle = object("MapButton").add<OnOff>();
  toggle.ObjectUsed = map.id();
  toggle.KroOnOff();
  EXPECT_FALSE(map.active_self());
  hud.set_active(false);  // hidden with its parent, it still flips by its own flag
  toggle.KroOnOff();
  EXPECT_TRUE(map.active_self());
  // This press tells the two readings apart: map's own flag is on, but hud hides it. A toggle that
  // went by what is visible would switch it on again instead of off.
  toggle.KroOnOff();
  EXPECT_FALSE(map.active_self());

  toggle.ObjectUsed = {};
  toggle.KroOnOff();
  EXPECT_TRUE(reported("ObjectUsed is empty"));
}

}  // namespace
}  // namespace fd::toggles_test
