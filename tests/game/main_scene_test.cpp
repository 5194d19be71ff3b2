// The play scene as shipped (assets/scenes/MainScene.json), played level by level: each level opens,
// shows its instruction, starts at OK, and is won by bringing the controlled member (the car in the
// school pick-up) into that level's finish point, or in the cat's level by choosing a colour; leaving
// the success panel stores the progress.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/engine/store/memory_store.h"
#include "app/all_types.h"
#include "engine/data/asset_registry.h"
#include "tests/game/scenes_from_folder.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_binding.h"
#include "game/core/game_manager.h"
#include "game/core/quest.h"
#include "game/core/stored_keys.h"
#include "game/core/win_statement.h"
#include "game/cutscenes/tutorial.h"
#include "game/player/player_texture.h"
#include "game/player/select_car.h"
#include "game/tasks/level_finisher.h"

namespace fd {
namespace {


struct LevelCase {
  int level;
  bool opens_with_cut_scene;  // the instruction waits for the opening, which is not in the scene yet
  bool by_car;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class MainScene : public ::testing::TestWithParam<LevelCase> {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    register_all_types(types_);
    source_ = test::play_scene_only(types_, assets_);
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    // No animation system here: the family's controllers report that, as they should.
    world_->problems().set_sink({});
    world_->add_system<PhysicsWorld>();
    world_->set_scene_source(source_.get());
  }

  void open(int level) {
    ASSERT_TRUE(world_->store().set(keys::Level, level));
    Status st = world_->load_scene_now("MainScene");
    ASSERT_TRUE(st) << st.message();
    gm_ = world_->find_first<GameManager>(true);
    ASSERT_NE(gm_, nullptr);
    world_->frame(kFrame);
  }

  bool active(ObjectRef ref) const {
    SceneObject* o = world_->get(ref);
    return o && o->active_in_hierarchy();
  }

  // Runs frames until `holds`, for at most `limit` seconds of game time; whether it came to hold.
  template <class Pred>
  bool run_until(Pred holds, float limit) {
    for (int i = 0; i < int(limit / kFrame); ++i) {
      world_->frame(kFrame);
      if (holds()) return true;
    }
    return false;
  }

  // Presses a button the way a touch does: its bindings, in order.
  void press(ObjectId button_object) {
    SceneObject* o = world_->get(button_object);
    ASSERT_NE(o, nullptr);
    Button* b = o->get<Button>();
    ASSERT_NE(b, nullptr) << o->path();
    call_bindings(*world_, b->on_click);
  }

  LevelFinisher* finish_point(int level) const {
    SceneObject* zone = world_->get(gm_->LevelZones.at(size_t(level)));
    if (!zone) return nullptr;
    for (ObjectId child : zone->children()) {
      if (SceneObject* c = world_->get(child); c && c->get<LevelFinisher>()) return c->get<LevelFinisher>();
    }
    return nullptr;
  }

  TypeRegistry types_;
  AssetRegistry assets_;
  std::unique_ptr<test::ScenesFromFolder> source_;
  std::unique_ptr<World> world_;
  GameManager* gm_ = nullptr;
};

TEST_P(MainScene, LevelOpensStartsAtOkAndIsWonAtItsFinishPoint) {
  const LevelCase c = GetParam();
  open(c.level);
  ASSERT_EQ(gm_->Level, c.level);
  EXPECT_TRUE(active(gm_->LevelZones.at(size_t(c.level))));
  for (size_t z = 0; z < gm_->LevelZones.size(); ++z) {
    if (int(z) != c.level) {
      EXPECT_FALSE(active(gm_->LevelZones[z])) << "zone " << z;
    }
  }

  if (c.opens_with_cut_scene) {
    EXPECT_FALSE(run_until([&] { return active(gm_->Instruction); }, 3)) << "the instruction came before the opening";
    // The opening hands over by itself; level 0's tutorial waits for each step's OK.
    if (c.level == 0) {
      Tutorial* tutorial = world_->get(gm_->TutorialPanel)->get<Tutorial>();
      ASSERT_NE(tutorial, nullptr);
      for (size_t step = 0; step < tutorial->tt.size(); ++step) {
        ASSERT_TRUE(run_until([&] { return active(tutorial->OkButton); }, 15)) << "no OK on tutorial step " << step;
        press(tutorial->OkButton.id);
      }
    }
  }
  const Quest* quest = gm_->object().get<Quest>();
  ASSERT_NE(quest, nullptr);
  const std::string& text = quest->LevelStatements.at(size_t(c.level));
  ASSERT_TRUE(run_until([&] { return active(gm_->OkButton); }, 20)) << "no OK button";
  EXPECT_TRUE(active(gm_->Instruction));
  const Label* statement = world_->get(gm_->StatementText);
  ASSERT_NE(statement, nullptr);
  EXPECT_EQ(statement->text, text);

  LevelFinisher* finish = finish_point(c.level);
  ASSERT_NE(finish, nullptr);
  EXPECT_FALSE(finish->object().active_in_hierarchy()) << "the finish point is armed before play";
  press(gm_->OkButton.id);
  world_->frame(kFrame);
  EXPECT_FALSE(active(gm_->Instruction));
  ASSERT_TRUE(finish->object().active_in_hierarchy());
  EXPECT_EQ(finish->CarFinish, c.by_car);

  SceneObject* mover = c.by_car ? world_->get(gm_->Car) : gm_->controlled();
  ASSERT_NE(mover, nullptr);
  ASSERT_TRUE(mover->active_in_hierarchy());
  // Play has gone on a moment without anyone reaching the point.
  EXPECT_FALSE(run_until([&] { return gm_->outcome_started(); }, 1)) << "won before reaching the finish point";
  mover->set_position(finish->object().position());

  const ObjectRef panel = c.level == 19 ? gm_->WinEnd : gm_->Win;
  ASSERT_TRUE(run_until([&] { return active(panel); }, 10)) << "no success panel";
  if (c.by_car) {
    EXPECT_EQ(world_->get(gm_->Car)->get<RigidBody>()->drag, 6.0f) << "the car did not brake";
  }
  if (c.level != 19) {
    // The success text is the level's own, typed in from its start.
    ASSERT_TRUE(run_until([&] { return active(gm_->WinText); }, 5));
    const WinStatement* statements = gm_->object().get<WinStatement>();
    ASSERT_NE(statements, nullptr);
    const std::string& win = statements->LevelWinStatements.at(size_t(c.level));
    SceneObject* win_text = world_->get(gm_->WinText);
    ASSERT_NE(win_text, nullptr);
    Label* typed = win_text->get<Label>();
    ASSERT_NE(typed, nullptr);
    ASSERT_TRUE(run_until([&] { return typed->text.size() >= 5; }, 2));
    EXPECT_TRUE(win.starts_with(typed->text)) << typed->text;
  }

  // Leaving the panel forward (next level, or home after the last) records the progress.
  SceneObject* forward = world_->get(panel)->find_child(c.level == 19 ? "HomeButton" : "NextButton");
  ASSERT_NE(forward, nullptr);
  press(forward->id());
  EXPECT_EQ(world_->store().get(keys::Level), c.level + 1);
  EXPECT_EQ(world_->store().get(keys::SavedLevel), c.level + 1);
}

// Which levels open with a cut-scene or tutorial, and the one played by car, as the level plan has them.
// Level 18 has no finish point; CatColourLevel plays it. Level 12 is won on the sofa seat and level
// 13's finish point is armed by the bath, not at OK. Levels 3 and 16 arm their finish only once the son
// is dropped off or the children are picked up, and level 6 is won by the ball's fifth goal. Their
// console cases play them: pass_level12_mothers_day, pass_level13_bath_time, pass_level03_school_run,
// pass_level16_school_pickup, pass_level06_football. Levels 10, 11 and 15 are won by their tests (the
// revision board, the projector quiz, and the fruit test once the school books are bought):
// pass_level10_homework, pass_level11_test_day, pass_level15_school_books, pass_level15_fruit_test.
// Levels 7, 8, 17 and 19 are won by their games (the third catch, the third friend, the fifth dance, the
// party): pass_level07_catch_us, pass_level08_hide_and_seek, pass_level17_dance_night,
// pass_level19_birthday_party.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, MainScene,
    // Levels 1, 2, 4, 5 and 14 are won by their kitchen and meal chains, played through in
    // tests/game_scripts/pass_level01_breakfast, _02_lunch, _04_burger_time, _05_groceries, _14_dinner_out.
    ::testing::Values(LevelCase{0, true, false}, LevelCase{9, true, false}),
    [](const ::testing::TestParamInfo<LevelCase>& param_info) {
      return "Level" + std::to_string(param_info.param.level);
    });

// Level 18 is won on the cat-colour panel: walking into the garden shows it, and each swatch stores its own material
// index for the cat and brings the success panel; the cat keeps its coat until the next level start.
class CatColourLevel : public MainScene {};

TEST_F(CatColourLevel, EachSwatchStoresItsColourAndWins) {
  open(18);
  const size_t colours = gm_->CatMat.size();
  ASSERT_GE(colours, 2u);
  for (int32_t choice = int32_t(colours) - 1; choice >= 0; --choice) {
    SCOPED_TRACE("swatch " + std::to_string(choice));
    if (choice != int32_t(colours) - 1) open(18);
    ASSERT_TRUE(world_->store().set(keys::CatTex, choice == 0 ? 1 : 0));  // a different earlier choice
    SelectCar* panel = world_->find_first<SelectCar>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(run_until([&] { return active(gm_->OkButton); }, 20)) << "no OK button";
    EXPECT_FALSE(panel->object().active_in_hierarchy()) << "the panel shows before play";
    press(gm_->OkButton.id);
    world_->frame(kFrame);
    EXPECT_FALSE(panel->object().active_in_hierarchy()) << "the panel shows before the garden";

    // The garden point blinks the eyes, dresses the Father for the afternoon and brings the panel.
    SceneObject* garden = world_->get(gm_->LevelZones.at(18))->find_child("GardenBlink");
    ASSERT_NE(garden, nullptr);
    ASSERT_TRUE(garden->active_in_hierarchy()) << "the garden point is not armed at play";
    gm_->controlled()->set_position(garden->position());
    ASSERT_TRUE(run_until([&] { return panel->object().active_in_hierarchy(); }, 5)) << "the garden brought no panel";
    EXPECT_TRUE(active(gm_->EyeCutScene)) << "no eye blink";
    const PlayerTexture* textures = gm_->object().get<PlayerTexture>();
    ASSERT_NE(textures, nullptr);
    SceneObject* father_body = world_->get(textures->FatherBody);
    ASSERT_NE(father_body, nullptr);
    const MeshRenderer* outfit = father_body->get<MeshRenderer>();
    ASSERT_NE(outfit, nullptr);
    EXPECT_EQ(outfit->material.name, "father_outfit3");

    // The swatches in scene order, one per cat material, each bound to its own index.
    std::vector<ObjectId> swatches;
    std::vector<SceneObject*> open_list{&panel->object()};
    while (!open_list.empty()) {
      SceneObject* o = open_list.back();
      open_list.pop_back();
      if (o->get<Button>()) swatches.push_back(o->id());
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) open_list.push_back(world_->get(*it));
    }
    ASSERT_EQ(swatches.size(), colours);
    SceneObject* cat = world_->get(gm_->Cat);
    ASSERT_NE(cat, nullptr);
    const MeshRenderer* coat = cat->get<MeshRenderer>();
    ASSERT_NE(coat, nullptr);
    const std::string before = coat->material.name;
    EXPECT_FALSE(run_until([&] { return gm_->outcome_started(); }, 1)) << "won before a colour was chosen";

    press(swatches[size_t(choice)]);
    EXPECT_EQ(world_->store().get(keys::CatTex), choice);
    EXPECT_FALSE(panel->object().active_in_hierarchy());
    ASSERT_EQ(world_->get(gm_->Cat), cat);
    EXPECT_EQ(cat->get<MeshRenderer>(), coat);
    EXPECT_EQ(coat->material.name, before) << "recoloured at once";
    ASSERT_TRUE(run_until([&] { return active(gm_->Win); }, 10)) << "no success panel";
  }
}

}  // namespace
}  // namespace fd
