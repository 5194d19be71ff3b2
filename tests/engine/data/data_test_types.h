#pragma once
// Small component classes for the scene-file tests, registered in a registry of the test's own.
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace fd::test {

class Label : public Component {
 public:
  std::string text;
  static void describe(TypeBuilder<Label>& t) { t.field("text", &Label::text); }
};

// A label that is also a special kind of label: reference fields to Label take it too.
class FancyLabel : public Label {
 public:
  static void describe(TypeBuilder<FancyLabel>& t) {
    t.field("text", static_cast<std::string FancyLabel::*>(&Label::text));
  }
};

struct Enables {
  std::vector<ObjectRef> Enable;
  int32_t Delay = 0;
  static void describe(RecordBuilder<Enables>& r) { r.field("Enable", &Enables::Enable).field("Delay", &Enables::Delay); }
};

class Door : public Component {
 public:
  float Speed = 1;
  int32_t Count = 0;
  bool Locked = false;
  std::string Caption = "door";
  std::vector<Enables> Steps;
  Ref<Label> Text;
  ObjectRef Target;
  MaterialAsset Look;
  static inline int32_t Total = 7;  // class-wide: never set from a scene file

  float speed_at_create = -1;  // what on_create saw: fields are written before creation calls
  void on_create() override { speed_at_create = Speed; }

  static void describe(TypeBuilder<Door>& t) {
    t.field("Speed", &Door::Speed).field("Count", &Door::Count).field("Locked", &Door::Locked);
    t.field("Caption", &Door::Caption).field("Steps", &Door::Steps).field("Text", &Door::Text);
    t.field("Target", &Door::Target).field("Look", &Door::Look).class_field("Total", &Door::Total);
  }
};

struct LevelSetup {
  int32_t Time = 0;
  Vec3 Spawn;
  std::string Title;
  static void describe(RecordBuilder<LevelSetup>& r) {
    r.field("Time", &LevelSetup::Time).field("Spawn", &LevelSetup::Spawn).field("Title", &LevelSetup::Title);
  }
};

class Levels : public Component {
 public:
  std::vector<LevelSetup> Setups;
  Color Tint;
  static void describe(TypeBuilder<Levels>& t) { t.field("Setups", &Levels::Setups).field("Tint", &Levels::Tint); }
};

class CarController : public Component {
 public:
  float Speed = 1;
  Ref<Label> Wheel;
  ObjectRef Body;
  ObjectRef Home;
  static void describe(TypeBuilder<CarController>& t) {
    t.field("Speed", &CarController::Speed).field("Wheel", &CarController::Wheel);
    t.field("Body", &CarController::Body).field("Home", &CarController::Home);
  }
};

inline void register_data_test_types(TypeRegistry& types) {
  types.add<Label>("Label");
  types.add<FancyLabel>("FancyLabel");
  types.add<Door>("Door");
  types.add<Levels>("Levels");
  types.add<CarController>("CarController");
}

}  // namespace fd::test
