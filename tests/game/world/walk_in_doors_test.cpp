// The walk-in doors: a gate that an OpenDoor volume swings open, a CloseDoor volume shuts and an
// OpenCloseDoor holds open while somebody stands at it, on the game's own gate controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/anim_system.h"
#include "engine/anim/animation_controller.h"
#include "engine/physics/collider.h"
#include "game/world/close_door.h"
#include "game/world/open_close_door.h"
#include "game/world/open_door.h"
#include "tests/game/world/toggles_world.h"

namespace fd::toggles_test {
namespace {

// Copies the whole stream buffer in one go. A file that cannot be opened gives empty text rather
// than an error here, so a wrong asset folder shows only in the checks that need the clip.
std::string asset_text(const std::string& relative) {
  std::ifstream in(std::filesystem::path(FD_DEFAULT_ASSET_DIR) / relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Holds one gate and one pair of list objects, and points each volume a test makes at those same
// three. A switch or a swing is therefore seen through `leaf`, `on` and `off` whichever volume
// caused it, and state carries over from one step of a test to the next.
class WalkInDoors : public TogglesWorld {
 protected:
  void SetUp() override {
    auto& anim = world->add_system<AnimSystem>();
    for (const char* clip : {"door_open_in", "door_open_out"}) {
      // The clip's name is both its key in the library and its file name: "door_open_in" is read
      // from anim/clips/door_open_in.json.
      anim.library().add_text(AssetKind::AnimClip, clip, asset_text(std::string("anim/clips/") + clip + ".json"));
    }
    anim.library().add_text(AssetKind::AnimController, "gate", asset_text("anim/controllers/gate.json"));
    anim.library().add_text(AssetKind::AnimClip, "t_still", R"({"duration": 1, "loop": true, "tracks": {}})");
    // With no transitions the controller has no way of its own from Idle to DoorGrab, so finding
    // it in DoorGrab means the door code put it there.
    anim.library().add_text(AssetKind::AnimController, "t_member",
                            R"({"parameters": [], "states": [{"name": "Idle", "clip": "t_still"}, {"name": "DoorGrab", "clip": "t_still"}], "default": "Idle", "transitions": []})");
    world->begin_construction();
    SceneObject& gate = object("Gate");
    gate.add<AnimationController>().controller.name = "gate";
    // Clip tracks find their parts by name below the animated object, and the door clips turn a
    // part called "hinge".
    world->create_object("hinge", gate.id());
    leaf = &must(gate.get<AnimationController>());
    // The two start in the opposite states to those a switch leaves, so `switched()` is false
    // until both lists have been applied.
    on = &object("ShownAfter", false);
    off = &object("HiddenAfter");
    world->end_construction();
  }
  // T needs the fields Door, EnableObj and DisableObj. They are filled in before construction
  // ends, and a frame runs before the door is handed back. What a test sets afterwards, such as
  // DoorIn, must therefore be read by the door when a body enters and not kept from its start.
  template <class T>
  T& volume(const std::string& name) {
    world->begin_construction();
    SceneObject& o = object(name);
    o.add<Collider>().is_trigger = true;
    T& door = o.add<T>();
    door.Door = leaf->object().id();
    door.EnableObj = {on->id()};
    door.DisableObj = {off->id()};
    world->end_construction();
    frames(1);
    return door;
  }
  SceneObject& member() {
    SceneObject& m = body("Player");
    m.add<AnimationController>().controller.name = "t_member";
    frames(1);
    return m;
  }
  // Needs both lists applied, so a false result also covers a half-done switch. Where neither may
  // change, check the two objects one by one.
  bool switched() const { return on->active_self() && !off->active_self(); }
  void unswitch() {
    on->set_active(false);
    off->set_active(true);
  }

  AnimationController* leaf = nullptr;
  SceneObject* on = nullptr;
  SceneObject* off = nullptr;
};

struct OpenCase {
  const char* tag;
  bool door_in;
  const char* opens;  // the bool set on the leaf, or "" for none
  // Compared with the lists only; the grab is checked on any body that has an animator, which here
  // is the Player alone.
  bool grabs_and_switches;
};
// GoogleTest finds this by argument-dependent lookup and names the case with it in failure
// messages, instead of dumping the struct's bytes.
[[maybe_unused]] void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.tag << (c.door_in ? " in" : " out"); }

class OpenDoorEntry : public WalkInDoors, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenDoorEntry, OpensTheWayItIsSetAndOnlyTheMemberGrabsAndSwitches) {
  const OpenCase& c = GetParam();
  OpenDoor& door = volume<OpenDoor>("StreetSide");
  door.DoorIn = c.door_in;
  SceneObject& who = std::string(c.tag) == "Player" ? member() : body(c.tag);
  enter(door, who);
  // Exactly the named bool may be set: for "In", both Out and Open must stay false. The empty
  // string equals none of the three, so the ball's case demands that all are false.
  for (const char* p : {"In", "Out", "Open"}) {
    EXPECT_EQ(leaf->get_bool(p), std::string(c.opens) == p) << p;
  }
  EXPECT_EQ(switched(), c.grabs_and_switches);
  if (auto* animator = who.get<AnimationController>()) {
    EXPECT_EQ(animator->state, "DoorGrab");
  }
}

INSTANTIATE_TEST_SUITE_P(Bodies, OpenDoorEntry,
                         ::testing::Values(OpenCase{"Player", true, "In", true}, OpenCase{"Player", false, "Out", true},
                                           OpenCase{"OtherPlayers", true, "In", false},
                                           OpenCase{"OtherPlayers", false, "Out", false},
                                           OpenCase{"FootBall", true, "", false}));

TEST_F(WalkInDoors, TheGateSwingsOpenOnTheEntryAndTheCloseVolumeShutsItWhicheverWayItWent) {
  OpenDoor& street = volume<OpenDoor>("StreetSide");
  street.DoorIn = true;
  // DoorIn keeps its default here, and the OpenOut expected below relies on that default meaning
  // outwards.
  OpenDoor& garden = volume<OpenDoor>("GardenSide");
  CloseDoor& around = volume<CloseDoor>("AroundTheGate");
  SceneObject& m = member();
  for (OpenDoor* side : {&street, &garden}) {
    enter(*side, m);
    // The door clips last one second, so 1.2 gives a swing time to finish.
    seconds(1.2f);
    EXPECT_EQ(leaf->state, side == &street ? "OpenIn" : "OpenOut");
    exit(around, m);
    // The flags are checked before the wait and the state after it, since the controller needs
    // time to swing the leaf back. The second round also depends on the gate having reached Shut.
    EXPECT_FALSE(leaf->get_bool("In"));
    EXPECT_FALSE(leaf->get_bool("Out"));
    seconds(1.2f);
    EXPECT_EQ(leaf->state, "Shut");
  }
}

// Only the member's own leaving switches a CloseDoor's lists: a walker leaving still shuts the gate
// behind itself, and a ball rolling out changes nothing at all.
TEST_F(WalkInDoors, ACloseVolumeSwitchesItsListsOnlyWhenTheMemberLeavesIt) {
  OpenDoor& street = volume<OpenDoor>("StreetSide");
  CloseDoor& around = volume<CloseDoor>("AroundTheGate");
  SceneObject& walker = body("OtherPlayers");
  enter(street, walker);
  exit(around, walker);
  EXPECT_FALSE(leaf->get_bool("Out"));
  EXPECT_FALSE(on->active_self());
  EXPECT_TRUE(off->active_self());

  SceneObject& ball = body("FootBall");
  // Opens the gate again first; with Out already false, the ball's exit would prove nothing.
  enter(street, walker);
  exit(around, ball);
  EXPECT_TRUE(leaf->get_bool("Out")) << "a ball shut the gate";
  EXPECT_FALSE(switched());

  SceneObject& m = member();
  // The gate is still open from the walker's second entry, so this one exit has both a flag to
  // clear and lists to switch.
  exit(around, m);
  EXPECT_FALSE(leaf->get_bool("Out"));
  EXPECT_TRUE(switched());
}

TEST_F(WalkInDoors, AnOpenCloseDoorHoldsOpenWhileSomebodyStandsThereAndReappliesItsListsForTheMember) {
  OpenCloseDoor& door = volume<OpenCloseDoor>("ShopDoor");
  SceneObject& walker = body("OtherPlayers");
  stay(door, walker);
  EXPECT_TRUE(leaf->get_bool("Open"));
  EXPECT_FALSE(switched()) << "a walker switched the lists";
  exit(door, walker);
  EXPECT_FALSE(leaf->get_bool("Open"));

  SceneObject& m = member();
  stay(door, m);
  EXPECT_TRUE(switched());
  unswitch();  // something else switches them back in the meantime
  stay(door, m);
  EXPECT_TRUE(switched()) << "the next step applies them again";
  // No further stay is sent during the wait: Open holds until an exit clears it, and it leads to
  // the same OpenIn state as In does.
  seconds(1.2f);
  EXPECT_EQ(leaf->state, "OpenIn");
  exit(door, body("FootBall"));
  EXPECT_TRUE(leaf->get_bool("Open")) << "only the member and walkers count";
  exit(door, m);
  EXPECT_FALSE(leaf->get_bool("Open"));
}

TEST_F(WalkInDoors, AVolumeWithoutADoorOrWithoutATriggerIsReported) {
  world->begin_construction();
  // Each of the two objects lacks one thing: "Lost" has a trigger but no Door, "NoVolume" has a
  // Door but no collider. Each report thus has its own source.
  SceneObject& o = object("Lost");
  o.add<Collider>().is_trigger = true;
  o.add<OpenDoor>();
  object("NoVolume").add<CloseDoor>().Door = leaf->object().id();
  world->end_construction();
  frames(1);
  EXPECT_TRUE(reported("Door is not set or has no animation controller"));
  EXPECT_TRUE(reported("no trigger volume on this object"));
  enter(must(o.get<OpenDoor>()), member());  // and the entry does nothing, without a crash
  EXPECT_FALSE(switched() && leaf->get_bool("In"));
}

}  // namespace
}  // namespace fd::toggles_test
