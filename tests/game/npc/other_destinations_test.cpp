// The family tables: OtherDestinations walks members to their places, OtherPositions puts them there.
#include "game/npc/other_destinations.h"

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/npc/other_positions.h"
#include "tests/game/npc/npc_world.h"

namespace fd::npc_test {
namespace {

// A level controller that only holds the family (its own first frame never runs), the four members
// with their walkers off, and a table whose level 3 entry has a place for each member.
class FamilyTables : public NpcWorld {
 protected:
  void SetUp() override {
    SceneObject& holder = world->create_object("GameManager");
    gm = &holder.add<GameManager>();
    gm->set_enabled(false);
    gm->Level = 3;
    for (auto [name, field] : {std::pair{"Father", &GameManager::Father}, {"Mother", &GameManager::Mother},
                               {"Son", &GameManager::Son}, {"Daughter", &GameManager::Daughter}}) {
      NavMeshTest& w = walker({-10, 0, float(members.size()) * 2}, nullptr, false);
      w.object().set_name(name);
      w.object().set_tag("Untagged");
      gm->*field = w.object().id();
      members.push_back(&w.object());
      places.push_back(&point(std::string("Place") + name, {5, 0, float(members.size()) * 3}));
    }
    gm->Player = {gm->Father, gm->Mother, gm->Son, gm->Daughter};  // the father is controlled
    table.resize(20);
    table[3] = {places[2]->id(), places[3]->id(), places[1]->id(), places[0]->id()};
  }
  SceneObject& father() { return *members[0]; }
  SceneObject& mother() { return *members[1]; }
  SceneObject& son() { return *members[2]; }
  SceneObject& daughter() { return *members[3]; }
  template <class T>
  T& table_on_scene() {
    auto& t = world->create_object("Table").add<T>();
    t.otherPositions = table;
    return t;
  }

  GameManager* gm = nullptr;
  std::vector<SceneObject*> members, places;
  std::vector<OtherPos> table;
};

TEST_F(FamilyTables, OtherDestinationsTagsActivatesAndWalksEachMemberWithAPlaceOnce) {
  son().set_active(false);
  daughter().set_tag("Player");  // tagged otherwise before: still becomes "OtherPlayers"
  auto& t = table_on_scene<OtherDestinations>();
  frames(1);
  EXPECT_TRUE(t.AssignPositions);
  EXPECT_EQ(t.GM, Ref<GameManager>(gm->id()));
  for (SceneObject* m : {&son(), &daughter(), &mother()}) {
    SCOPED_TRACE(m->name());
    EXPECT_EQ(m->tag(), "OtherPlayers");
    EXPECT_TRUE(m->active_self());
    EXPECT_TRUE(part<NavMeshTest>(*m).enabled());
    EXPECT_TRUE(part<NavAgent>(*m).enabled());
  }
  EXPECT_EQ(part<NavMeshTest>(son()).Destination, places[2]->id());
  EXPECT_EQ(part<NavMeshTest>(mother()).Destination, places[1]->id());
  // The father is the controlled member: his slot is skipped, he stays the player's.
  EXPECT_EQ(father().tag(), "Untagged");
  EXPECT_FALSE(part<NavMeshTest>(father()).enabled());

  EXPECT_GT(seconds_until([&] { return !part<NavMeshTest>(son()).enabled(); }), 0);
  EXPECT_LT(distance(son().position(), places[2]->position()), 0.51f);
  // Once only: a member sent off again does not get sent by the table a second time.
  son().set_tag("Untagged");
  frames(2);
  EXPECT_EQ(son().tag(), "Untagged");
}

TEST_F(FamilyTables, AnEmptySlotLeavesThatMemberAloneAndAnAllEmptyEntryTheWholeFamily) {
  table[3].SonPosition = {};
  son().set_active(false);
  table_on_scene<OtherDestinations>();
  frames(1);
  EXPECT_FALSE(son().active_self());
  EXPECT_EQ(son().tag(), "Untagged");
  EXPECT_FALSE(part<NavMeshTest>(son()).enabled());
  EXPECT_EQ(daughter().tag(), "OtherPlayers");

  gm->Level = 4;  // all slots empty
  daughter().set_tag("Untagged");
  table_on_scene<OtherDestinations>();
  frames(1);
  EXPECT_EQ(daughter().tag(), "Untagged");
}

TEST_F(FamilyTables, ALevelWithoutAnEntryIsReportedAndTouchesNobody) {
  table.resize(3);
  auto& t = table_on_scene<OtherDestinations>();
  frames(1);
  EXPECT_TRUE(t.AssignPositions);
  EXPECT_TRUE(world->problems().contains("no entry for level 3"));
  EXPECT_EQ(son().tag(), "Untagged");
}

TEST_F(FamilyTables, OtherPositionsPlacesAndTurnsMembersButLeavesTagsAndWalkers) {
  places[3]->set_rotation(Quat::from_heading(90));
  daughter().set_active(false);
  table_on_scene<OtherPositions>();
  frames(1);
  EXPECT_TRUE(daughter().active_self());
  EXPECT_LT(distance(daughter().position(), places[3]->position()), 1e-4f);
  EXPECT_NEAR(daughter().heading(), 90, 0.01f);
  EXPECT_EQ(daughter().tag(), "Untagged");
  EXPECT_FALSE(part<NavMeshTest>(daughter()).enabled());
  EXPECT_FALSE(part<NavAgent>(daughter()).enabled());
  EXPECT_GT(distance(father().position(), places[0]->position()), 1) << "the controlled member stays where the level put him";
}

}  // namespace
}  // namespace fd::npc_test
