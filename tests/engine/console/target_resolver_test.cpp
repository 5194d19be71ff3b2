/*
 * Checks how target strings such as "/Hall/#1", "@Lamp#2", "tag:Glass" or "$door" lead to an
 * object of the house. The outcome has three kinds: Found, NotFound for a sound target with
 * nothing there now, and Invalid for one that cannot name an object. The tables run through check,
 * which compares the kind and then either the object's path or the presence of a message. Each
 * test builds its own house, so destroying or renaming objects stays within it.
 */
#include "engine/console/target_resolver.h"

#include <gtest/gtest.h>

#include "tests/engine/console/console_world.h"

namespace fd {
namespace {

using probe_test::HouseWorld;
using Kind = TargetResult::Kind;

struct Case {
  std::string target;
  Kind kind;
  std::string path;  // of the object found
};

void check(const TargetResolver& resolver, const Case& c) {
  TargetResult r = resolver.resolve(c.target);
  EXPECT_EQ(r.kind, c.kind) << c.target << ": " << r.message;
  // The second condition keeps a failed expectation above from going on to read an object that was
  // not found.
  if (c.kind == Kind::Found && r.found()) {
    EXPECT_EQ(r.object->path(), c.path) << c.target;
  } else {
    EXPECT_FALSE(r.message.empty()) << c.target;
  }
}

TEST(TargetResolver, FindsObjectsByEveryFormOfTarget) {
  HouseWorld house;
  ConsoleVariables vars;
  // A variable holds its value as JSON text together with the id of the object it stood for. The
  // id may be empty, and then the text has to serve as the path.
  vars["door"] = {"\"/Hall/Door\"", house.at("/Hall/Door").id()};
  vars["yard"] = {"\"/Yard\"", {}};  // a path alone, as let keeps a text field
  TargetResolver resolver(*house.world, &vars);
  // Positions count from 0 in creation order: below the hall, #0 is the door, #1 the closet and #2
  // the window, and "/#1" is the second root, the yard.
  const Case cases[] = {
      {"/Hall", Kind::Found, "/Hall"},
      {"/Hall/Door", Kind::Found, "/Hall/Door"},
      {"/Hall/Closet/Shelf", Kind::Found, "/Hall/Closet/Shelf"},
      {"/Hall/#1", Kind::Found, "/Hall/Closet"},
      {"/#1", Kind::Found, "/Yard"},
      {"/Hall/Closet/Shelf/..", Kind::Found, "/Hall/Closet"},
      {"/Hall/Door/../Window", Kind::Found, "/Hall/Window"},
      // Searches go depth first in scene order and see inactive objects.
      {"@Lamp", Kind::Found, "/Hall/Door"},
      {"@Lamp#0", Kind::Found, "/Hall/Door"},
      {"@Lamp#1", Kind::Found, "/Hall/Closet/Shelf"},
      {"@Lamp#2", Kind::Found, "/Yard"},
      {"//Lamp", Kind::Found, "/Hall/Door"},
      {"/Hall//Lamp", Kind::Found, "/Hall/Door"},
      {"/Hall/Closet//Lamp", Kind::Found, "/Hall/Closet/Shelf"},
      {"/Yard//Ticker", Kind::Found, "/Yard"},
      // Through reference fields: objects, lists, records in lists, component references.
      {"@Panel.Win", Kind::Found, "/Hall/Window"},
      {"@Panel.Zones[1]", Kind::Found, "/Hall/Closet"},
      {"@Panel.Zones[1]/Shelf", Kind::Found, "/Hall/Closet/Shelf"},
      {"@Panel.Zones[1]/#0", Kind::Found, "/Hall/Closet/Shelf"},
      {"@Panel.Steps[1].Enable[1]", Kind::Found, "/Hall/Closet/Shelf"},
      {"@Panel.Light", Kind::Found, "/Yard"},
      {"@Panel#0.Steps[0].Enable[0]/..", Kind::Found, "/Hall"},
      {"tag:Glass", Kind::Found, "/Hall/Window"},
      {"tag:Glass/..", Kind::Found, "/Hall"},
      {"$door", Kind::Found, "/Hall/Door"},
      {"$door/..//Panel", Kind::Found, "/Hall"},
      {"$yard", Kind::Found, "/Yard"},
      {"$yard//Lamp", Kind::Found, "/Yard"},
  };
  for (const Case& c : cases) check(resolver, c);
}

TEST(TargetResolver, TellsNothingThereFromTargetsThatCannotNameAnything) {
  HouseWorld house;
  ConsoleVariables vars;
  vars["count"] = {"3", {}};
  vars["none"] = {"null", {}};
  TargetResolver resolver(*house.world, &vars);
  // The line between the kinds is fine: "/Hall/#3" is NotFound because the hall has children 0 to
  // 2, while "/Hall/#-1" is Invalid. Likewise "/Hall/.." is a root without a parent, but "/.." has
  // no object to start from.
  const Case cases[] = {
      {"/Attic", Kind::NotFound, ""},
      {"/Hall/Attic", Kind::NotFound, ""},
      {"/Hall/#3", Kind::NotFound, ""},
      {"/Hall/..", Kind::NotFound, ""},
      {"@Panel.Steps[1].Enable[0]", Kind::NotFound, ""},  // a null reference
      {"@Lamp#3", Kind::NotFound, ""},
      {"/Hall/Window//Lamp", Kind::NotFound, ""},
      {"tag:Dust", Kind::NotFound, ""},  // tag lookups see active objects only, as the game's do
      {"tag:Nothing", Kind::NotFound, ""},
      {"$none", Kind::NotFound, ""},
      {"@Sofa", Kind::Invalid, ""},
      {"/Hall//Sofa", Kind::Invalid, ""},
      {"@Panel.Door", Kind::Invalid, ""},
      {"@Panel.Zones", Kind::Invalid, ""},   // a list, not a reference
      {"@Panel.Offset", Kind::Invalid, ""},  // not a reference at all
      {"@Lamp#x", Kind::Invalid, ""},
      {"/Hall//", Kind::Invalid, ""},
      {"/Hall/#-1", Kind::Invalid, ""},
      {"/..", Kind::Invalid, ""},
      {"Hall", Kind::Invalid, ""},
      {"tag:", Kind::Invalid, ""},
      {"$unset", Kind::Invalid, ""},
      {"$count", Kind::Invalid, ""},
  };
  for (const Case& c : cases) check(resolver, c);
}

TEST(TargetResolver, ObjectsAreGoneOnceTheirDestructionIsRequested) {
  HouseWorld house;
  ConsoleVariables vars;
  vars["yard"] = {"\"/Yard\"", house.at("/Yard").id()};
  TargetResolver resolver(*house.world, &vars);
  // destroy only requests the removal. Lookups must stop seeing the object at once, although it
  // keeps its place until the next frame.
  house.world->destroy(house.at("/Hall/Door").id());
  house.world->destroy(house.at("/Yard").id());
  check(resolver, {"/Hall/Door", Kind::NotFound, ""});
  check(resolver, {"@Lamp", Kind::Found, "/Hall/Closet/Shelf"});
  check(resolver, {"tag:Glass", Kind::Found, "/Hall/Window"});
  // The door still holds slot 0, so the slot gives nothing and does not pass to the closet yet.
  check(resolver, {"/Hall/#0", Kind::NotFound, ""});
  // The frame carries out the removal, and the closet moves up from slot 1 to slot 0.
  house.world->frame(1.0f / 60);
  check(resolver, {"/Hall/#0", Kind::Found, "/Hall/Closet"});
  check(resolver, {"$yard", Kind::NotFound, ""});
  check(resolver, {"@Panel.Light", Kind::NotFound, ""});
}

TEST(TargetResolver, ARememberedObjectIsFollowedAfterItIsRenamed) {
  HouseWorld house;
  ConsoleVariables vars;
  vars["door"] = {"\"/Hall/Door\"", house.at("/Hall/Door").id()};
  house.at("/Hall/Door").set_name("Gate");
  // The stored text still says "/Hall/Door", where nothing is left. The object is found only
  // because the id goes before the text.
  check(TargetResolver(*house.world, &vars), {"$door", Kind::Found, "/Hall/Gate"});
}

}  // namespace
}  // namespace fd
