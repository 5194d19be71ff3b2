// The by-name calls into classes not written yet: each must go once its class exists, and each name
// it uses must be one its stand-ins answer to.
#include "game/core/unwritten_classes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/all_types.h"
#include "engine/scene/world.h"
#include "tests/game/core/level_flow_world.h"

namespace fd {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(UnwrittenClasses, NoneOfThemIsRegisteredByTheGameYet) {
  TypeRegistry types;
  register_all_types(types);
  for (const UnwrittenClass* entry : unwritten::kAll) {
    EXPECT_EQ(types.find(entry->name()), nullptr)
        << entry->name() << " is registered now: call it typed and delete its entry in game/core/unwritten_classes.h";
  }
}

TEST(UnwrittenClasses, TheLevelFlowStandInsDeclareEveryFieldTheGameUsesWithItsKind) {
  // The registry the level controller's tests play with.
  TypeRegistry types;
  register_all_types(types);
  level_flow_test::register_stand_ins(types);
  for (const UnwrittenClass* entry : unwritten::kAll) {
    const TypeInfo* stand_in = types.find(entry->name());
    if (!stand_in) {
      ADD_FAILURE() << "the level flow tests have no stand-in for " << entry->name();
      continue;
    }
    EXPECT_THAT(entry->unmet_by(*stand_in), IsEmpty()) << entry->name();
  }
}

// Classes that an entry using the object field `SitPlayer` meets or not.
class Seat : public Component {
 public:
  ObjectRef SitPlayer;
  static void describe(TypeBuilder<Seat>& t) { t.field("SitPlayer", &Seat::SitPlayer); }
};
// Holds the right kind of value under another name, so a match by kind alone would wrongly accept
// it.
class NoSeat : public Component {
 public:
  ObjectRef Chair;
  static void describe(TypeBuilder<NoSeat>& t) { t.field("Chair", &NoSeat::Chair); }
};
// Has the right name but holds an integer, so a match by name alone would wrongly accept it.
class SeatNumber : public Component {
 public:
  int32_t SitPlayer = 0;
  static void describe(TypeBuilder<SeatNumber>& t) { t.field("SitPlayer", &SeatNumber::SitPlayer); }
};
// Name and kind both fit, but the value is static and declared with class_field, so it belongs to
// the class and not to one object's component.
class SharedSeat : public Component {
 public:
  static inline ObjectRef SitPlayer;
  static void describe(TypeBuilder<SharedSeat>& t) { t.class_field("SitPlayer", &SharedSeat::SitPlayer); }
};

TEST(UnwrittenClasses, AClassLackingAFieldOrHoldingItOtherwiseIsUnmetAndItsFieldIsNotReached) {
  const UnwrittenClass entry{"Car", {{"SitPlayer", &value_type_of<ObjectRef>}}};
  struct Case {
    const char* name;
    std::function<void(TypeRegistry&)> add;
    // Returns the base type so that rows attaching four different classes fit one table. The
    // address is compared with what the entry finds.
    std::function<Component&(SceneObject&)> attach;
    const char* unmet;  // null: met
  };
  const Case cases[] = {
      {"fits", [](TypeRegistry& r) { r.add<Seat>("Car"); }, [](SceneObject& o) -> Component& { return o.add<Seat>(); },
       nullptr},
      {"no such field", [](TypeRegistry& r) { r.add<NoSeat>("Car"); },
       [](SceneObject& o) -> Component& { return o.add<NoSeat>(); }, "Car.SitPlayer is not declared"},
      {"another kind", [](TypeRegistry& r) { r.add<SeatNumber>("Car"); },
       [](SceneObject& o) -> Component& { return o.add<SeatNumber>(); }, "Car.SitPlayer holds int"},
      {"class-wide", [](TypeRegistry& r) { r.add<SharedSeat>("Car"); },
       [](SceneObject& o) -> Component& { return o.add<SharedSeat>(); }, "Car.SitPlayer is class-wide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypeRegistry types;
    c.add(types);
    if (c.unmet) {
      // ElementsAre with one matcher also demands exactly one message, so a single mismatch must
      // not be reported twice.
      EXPECT_THAT(entry.unmet_by(*types.find("Car")), ElementsAre(HasSubstr(c.unmet)));
    } else {
      EXPECT_THAT(entry.unmet_by(*types.find("Car")), IsEmpty());
    }
    World world(types);
    SceneObject& car = world.create_object("Car");
    Component& component = c.attach(car);
    // The component is found by its class name even when its field is unmet. Only the access to
    // the field is refused.
    EXPECT_EQ(entry.on(&car), &component);
    ObjectRef* seat = entry.field<ObjectRef>(&car, "SitPlayer");
    if (c.unmet) {
      // A pointer here would let the caller treat an integer, or a value shared by the class, as
      // this object's own reference.
      EXPECT_EQ(seat, nullptr);
    } else {
      // The cast holds because the only row without an unmet text is "fits", which attaches a
      // Seat.
      EXPECT_EQ(seat, &static_cast<Seat&>(component).SitPlayer);
    }
  }
}

TEST(UnwrittenClasses, AClassNoPartRegistersIsNotFoundEvenOnAnObjectWithOtherComponents) {
  const UnwrittenClass entry{"Car", {{"SitPlayer", &value_type_of<ObjectRef>}}};
  TypeRegistry types;
  types.add<Seat>("Seat");  // the same shape under another name
  World world(types);
  SceneObject& car = world.create_object("Car");
  Seat& seat = car.add<Seat>();
  // Switched off first, so that the set_enabled(true) below would show if it reached this
  // component by mistake.
  seat.set_enabled(false);
  EXPECT_EQ(entry.on(&car), nullptr);
  EXPECT_EQ(entry.on(nullptr), nullptr);
  EXPECT_EQ(entry.field<ObjectRef>(&car, "SitPlayer"), nullptr);
  entry.set_enabled(&car, true);
  EXPECT_FALSE(seat.enabled());
}

}  // namespace
}  // namespace fd
