/*
 * Opens the stored level and carries it up to the moment the player takes control. start() reads
 * the store, shows the level's zone and objects, applies its LevelRule through LevelRequirement,
 * and may start the instruction routine; StartOk then closes the panel and turns on the HUD and
 * the walking or driving controls. Level selects the entry in the per-level lists and in
 * kLevelRules, so it must be set and checked before the set-up runs. The popup canvas and the
 * world's time scale are shared by several panels, so whatever opens a panel needs a matching step
 * that restores both.
 */
#include "game/core/game_manager.h"


#include "engine/kits/car_controller.h"
#include "engine/kits/minimap_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "game/core/level_rules.h"
#include "game/core/quest.h"
#include "game/core/stored_keys.h"
#include "game/core/t_text.h"
#include "game/core/win_statement.h"
#include "game/cutscenes/chat_box.h"
#include "game/player/in_app_purchase.h"
#include "game/player/player_animation_c.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"
#include "game/player/car_player.h"
#include "game/player/player_texture.h"
#include "game/player/rpg_camera.h"
#include "game/tasks/catch_us.h"

namespace fd {

bool GameManager::Run = false;

namespace {

constexpr float kMapOffDelay = 0.1f;
// Instruction panel timing, in seconds of scaled time.
constexpr float kPanelDelay = 2.0f;
constexpr float kTypingDelay = 1.0f;
// A 40-character statement types for about 2 s, so the OK button appears roughly 2 + 1 + 2 + 0.4 =
// 5.4 s after the routine starts.
constexpr float kCharacterSeconds = 0.05f;
constexpr float kOkDelay = 0.4f;
constexpr float kOkHold = 0.8f;
// Start view fade: opacity steps of 0.01, one frame each (the wait is shorter than any frame).
constexpr float kStartViewStep = 0.01f;
constexpr float kStartViewWait = 0.0005f;
// The car in the driving level: rolling freely.
constexpr float kDrivingDrag = 0.05f;

// Null means there is nothing for this level, and callers skip that step: with 20 entries, levels
// -1 and 20 both give null. The pointer refers into the list, so it must not be kept across a
// change to it.
template <class T>
const T* at_level(const std::vector<T>& list, int32_t level) {
  return level >= 0 && size_t(level) < list.size() ? &list[size_t(level)] : nullptr;
}

}  // namespace

// ---- start-up ------------------------------------------------------------------------------------

void GameManager::start() {
  // LevelInfo and PauseMenu set the scale to 0. The instruction panel waits in scaled time, so
  // with a scale of 0 it would never appear.
  world().set_time_scale(1);
  Store& store = world().store();
  TotalScore = store.get(keys::TotalScore);
  if (Label* score = get(ScoreText)) score->text = std::to_string(TotalScore);
  ControlNumber = store.get(keys::C_Num);
  // The map stays hidden from here until StartOk activates it again.
  invoke("MapOff", kMapOffDelay);
  Level = store.get(keys::Level);
  if (!is_story_level(Level)) {
    // Past the last level, or a damaged store: there is no such level to set up.
    world().load_scene("LevelSlector");
    // Leaving here keeps an out-of-range Level away from the kLevelRules index further down, which
    // has no bounds check of its own.
    return;
  }
  check_level_lists();
  LetsView();
  // Run is static and outlives the scene, so running switched on in one level would otherwise
  // carry over into the next.
  Run = false;
  GuiOff();
  // Every zone is switched, not just the wanted one, so a zone left active in the scene data
  // cannot show beside it: for Level 3, entry 3 goes on and all the others go off.
  for (size_t i = 0; i < LevelZones.size(); ++i) set_active(LevelZones[i], int32_t(i) == Level);
  if (const Enables* e = at_level(EnableObjects, Level)) set_active(e->Enable, true);
  LevelRequirement();
  if (kLevelRules[size_t(Level)].instructions_at_start) LevelInstructions();
  const int32_t cat = store.get(keys::CatTex);
  // A CatTex outside the list is reported and the cat keeps the material it has; a missing cat
  // object or renderer is passed over silently.
  if (const MaterialAsset* m = at_level(CatMat, cat)) {
    SceneObject* cat_object = get(Cat);
    if (auto* mesh = cat_object ? cat_object->get<MeshRenderer>() : nullptr) mesh->material = *m;
  } else {
    report_problem("CatMat has no entry " + std::to_string(cat));
  }
}

// Only reports; set-up goes on with whatever entries exist. A list of 19 serves levels 0 to 18,
// and at level 19 at_level returns null, so that step is skipped.
void GameManager::check_level_lists() const {
  auto check = [&](const char* name, size_t size) {
    if (size != size_t(kLevelCount)) {
      report_problem(std::string(name) + " has " + std::to_string(size) + " entries, one for each of the " +
             std::to_string(kLevelCount) + " levels is needed");
    }
  };
  check("EnableObjects", EnableObjects.size());
  check("StartOkEnableObjects", StartOkEnableObjects.size());
  check("levelPosition", levelPosition.size());
  check("LevelZones", LevelZones.size());
  check("LevelPics", LevelPics.size());
  // Quest and WinStatement are looked up on this same object, and their lists are checked only
  // when the component is there.
  if (const auto* quest = get_component<Quest>()) check("Quest.LevelStatements", quest->LevelStatements.size());
  if (const auto* wins = get_component<WinStatement>()) check("WinStatement.LevelWinStatements", wins->LevelWinStatements.size());
}

// ---- per-level set-up ----------------------------------------------------------------------------

void GameManager::LevelRequirement() {
  // This is also registered as an operation and can be called apart from start(), so it checks the
  // level itself before indexing the rules.
  if (!is_story_level(Level)) return;
  const LevelRule& rule = kLevelRules[size_t(Level)];
  const Outfit& o = rule.outfit;
  // Puts the mother in the selected slot instead of changing the selected index, so controlled()
  // returns her from now on. It has to come before LevelPositions, which places whoever
  // controlled() gives. A negative ID turns into a huge size_t and fails the range test.
  if (rule.mother_plays) {
    const size_t index = size_t(InAppPurchase::ID);
    if (index < Player.size()) Player[index] = Mother;
    else report_problem("Player has no entry " + std::to_string(index) + " for the mother");
  }
  // Exactly one of the two dress calls runs: this one before the member is placed and the car set
  // up, or the later one after both.
  if (rule.dress_first) dress(o.father, o.mother, o.son, o.daughter);
  if (rule.place) LevelPositions();
  if (rule.driving) {
    set_active(MainCamera, false);
    set_active(CarCamera, true);
    SceneObject* car = get(Car);
    if (auto* drive = car ? car->get<CarController>() : nullptr) drive->set_enabled(true);
    // While the body is kinematic, physics forces do not move it, so it is released here for
    // driving.
    if (RigidBody* body = car ? car->get<RigidBody>() : nullptr) {
      body->drag = kDrivingDrag;
      body->kinematic = false;
    }
  }
  if (!rule.dress_first) dress(o.father, o.mother, o.son, o.daughter);
  if (rule.car_seat) {
    SceneObject* car = get(Car);
    if (const CarPlayer* ride = car ? car->get<CarPlayer>() : nullptr) set_active(ride->SitPlayer, true);
  }
}

void GameManager::dress(int32_t father, int32_t mother, int32_t son, int32_t daughter) {
  if (auto* texture = get_component<PlayerTexture>()) texture->AllPlayersTextures(father, mother, son, daughter);
}

// Makes the selected member the one being played: active, at the start pose, followed by the
// camera and the minimap, and with input, movement and animation enabled. Without a pose the
// member stays where it stands; a missing component is skipped.
void GameManager::LevelPositions() {
  SceneObject* member = controlled();
  if (!member) {
    report_problem("Player has no entry for the selected player index");
    return;
  }
  member->set_active(true);
  if (const ObjectRef* pose_ref = at_level(levelPosition, Level)) {
    if (SceneObject* pose = get(*pose_ref)) member->set_position_and_rotation(pose->position(), pose->rotation());
  }
  SceneObject* camera = get(MainCamera);
  if (auto* orbit = camera ? camera->get<RPGCamera>() : nullptr) {
    orbit->target = member->id();
    // Play starts from behind the member, looking where the level's start pose faces, whatever way
    // the walking camera looked before.
    orbit->x = member->heading();
  }
  set_map_target(member->id());
  member->set_tag("Player");
  if (auto* input = member->get<PlayerInputControllerC>()) input->set_enabled(true);
  if (auto* move = member->get<PlayerMove>()) move->set_enabled(true);
  if (auto* animation = member->get<PlayerAnimationC>()) animation->set_enabled(true);
}

// Null covers two cases: an index outside Player, and an entry that does not resolve to an object.
// Callers must test for it.
SceneObject* GameManager::controlled() const {
  const int32_t index = InAppPurchase::ID;
  if (index < 0 || size_t(index) >= Player.size()) return nullptr;
  return get(Player[size_t(index)]);
}

// Walking passes the member and driving passes the car; a scene without a map or minimap
// controller is left alone.
void GameManager::set_map_target(ObjectRef target) const {
  SceneObject* map = get(Map);
  if (auto* minimap = map ? map->get<MinimapController>() : nullptr) minimap->target = target;
}

// ---- instruction panel and start of play ---------------------------------------------------------

void GameManager::LevelInstructions() { start_routine(InstructionSequence()); }

// Labels and panels are looked up again after each wait, because a pointer held across a
// suspension could outlive its object. The statement is copied into a local string for the same
// reason.
Routine GameManager::InstructionSequence() {
  co_await wait(kPanelDelay);
  set_popup_active(true);
  set_active(Instruction, true);
  if (Label* label = get(StatementText)) label->text.clear();
  std::string text;
  if (const auto* quest = get_component<Quest>()) {
    if (const std::string* s = at_level(quest->LevelStatements, Level)) text = *s;
  }
  co_await wait(kTypingDelay);
  // Steps by whole characters, not bytes, so a character stored in several bytes is added in one
  // go and the label never ends in half of one. Each step plays a click. An empty text skips the
  // loop and goes on to the OK button.
  for (size_t at = 0; at < text.size();) {
    const size_t end = next_character_end(text, at);
    if (Label* label = get(StatementText)) label->text += text.substr(at, end - at);
    ButtonClick();
    at = end;
    co_await wait(kCharacterSeconds);
  }
  co_await wait(kOkDelay);
  set_active(OkButton, true);
  co_await wait(kOkHold);
}

void GameManager::StartOk() {
  world().set_time_scale(1);
  set_active(Instruction, false);
  // The canvas must go off along with the panel: back_key does not pause while PopupCanvas is
  // active.
  set_popup_active(false);
  set_active(Map, true);
  ButtonNewClick();
  // Comes before the control modes below, so that they have the last word: CarControls, for one,
  // switches off the joystick, sprint and jump.
  GuiOn();
  if (const StartOkEnables* e = at_level(StartOkEnableObjects, Level)) set_active(e->Enable, true);
  if (!is_story_level(Level)) return;
  const LevelRule& rule = kLevelRules[size_t(Level)];
  if (rule.catch_runners) {
    for (ObjectRef runner : {Son, Daughter, Mother}) {
      SceneObject* o = get(runner);
      if (auto* c = o ? o->get<CatchUs>() : nullptr) c->set_enabled(true);
    }
  }
  if (rule.driving) {
    // PlayerCar switches to the car camera and deactivates the walking member; CarControls then
    // swaps the on-screen controls.
    PlayerCar();
    CarControls();
  } else {
    CharacterControls();
  }
  // Runs after the controls were chosen, since it takes the walking set away again for the
  // dialogue. The chat box is enabled before it is asked for its statements.
  if (rule.dialogue_at_start) {
    CharacterControlsOff();
    SceneObject* references = get(References);
    if (auto* chat = references ? references->get<ChatBox>() : nullptr) {
      chat->set_enabled(true);
      chat->LevelStatements();
    }
  }
}

// Shows the text the instruction label holds at that moment, so opening it halfway through the
// typing gives only the part typed so far. Time stands still until InfoOk restores it.
void GameManager::LevelInfo() {
  if (Label* info = get(InfoText)) {
    const Label* statement = get(StatementText);
    info->text = statement ? statement->text : std::string();
  }
  set_popup_active(true);
  set_active(Info, true);
  world().set_time_scale(0);
}

void GameManager::InfoOk() {
  set_popup_active(false);
  set_active(Info, false);
  world().set_time_scale(1);
}

// Needs both the picture and its canvas group, as the fade works on the group's opacity; if either
// is missing, nothing is changed. Opacity is set to 1 before the object is activated, so no
// half-faded picture shows first.
void GameManager::LetsView() {
  Image* view = get(StartView);
  CanvasGroup* group = group_of(StartView);
  if (!view || !group) return;
  group->alpha = 1;
  view->object().set_active(true);
  start_routine(StartViewFade());
}

// Going from 1 to 0 takes about 100 frames, some 1.7 s at 60 frames a second. The test is <= 0
// because repeated subtraction of 0.01 may miss an exact zero. The loop also ends if the group
// disappears, and the picture is then hidden if it still exists.
Routine GameManager::StartViewFade() {
  while (CanvasGroup* group = group_of(StartView)) {
    if (group->alpha <= 0) break;
    group->alpha -= kStartViewStep;
    co_await wait(kStartViewWait);
  }
  if (Image* view = get(StartView)) view->object().set_active(false);
}

// ---- helpers -------------------------------------------------------------------------------------

CanvasGroup* GameManager::group_of(Ref<Image> image) const {
  Image* i = get(image);
  return i ? i->object().get<CanvasGroup>() : nullptr;
}

void GameManager::set_popup_active(bool active) const {
  if (Canvas* popup = get(PopupCanvas)) popup->object().set_active(active);
}

// ---- reflection ----------------------------------------------------------------------------------

void GameManager::describe(TypeBuilder<GameManager>& t) {
  // Run is registered as a class field because it is static: one value shared by all instances,
  // unlike the per-object fields below.
  t.class_field("Run", &GameManager::Run);
  t.field("EnableObjects", &GameManager::EnableObjects)
      .field("StartOkEnableObjects", &GameManager::StartOkEnableObjects)
      .field("levelPosition", &GameManager::levelPosition)
      .field("LevelZones", &GameManager::LevelZones)
      .field("LevelPics", &GameManager::LevelPics);
  t.field("Player", &GameManager::Player)
      .field("Father", &GameManager::Father)
      .field("Mother", &GameManager::Mother)
      .field("Son", &GameManager::Son)
      .field("Daughter", &GameManager::Daughter)
      .field("MainCamera", &GameManager::MainCamera)
      .field("CarCamera", &GameManager::CarCamera)
      .field("SuccessFailCam", &GameManager::SuccessFailCam)
      .field("Car", &GameManager::Car)
      .field("Cat", &GameManager::Cat)
      .field("CatMat", &GameManager::CatMat)
      .field("References", &GameManager::References)
      .field("EyeCutScene", &GameManager::EyeCutScene)
      .field("LevelNineRace", &GameManager::LevelNineRace)
      .field("TutorialPanel", &GameManager::TutorialPanel)
      .field("PlayerControl", &GameManager::PlayerControl);
  t.field("Controls", &GameManager::Controls)
      .field("PlayModeGUI", &GameManager::PlayModeGUI)
      .field("CarGUI", &GameManager::CarGUI)
      .field("CharacterGUI", &GameManager::CharacterGUI)
      .field("Joystick", &GameManager::Joystick)
      .field("sprint", &GameManager::sprint)
      .field("jump", &GameManager::jump)
      .field("CarInButton", &GameManager::CarInButton)
      .field("Map", &GameManager::Map)
      .field("DashboardCanvas", &GameManager::DashboardCanvas)
      .field("ScoreText", &GameManager::ScoreText)
      .field("f_Image", &GameManager::f_Image)
      .field("StartView", &GameManager::StartView);
  t.field("PopupCanvas", &GameManager::PopupCanvas)
      .field("Instruction", &GameManager::Instruction)
      .field("Win", &GameManager::Win)
      .field("Loose", &GameManager::Loose)
      .field("RateUs", &GameManager::RateUs)
      .field("Pause", &GameManager::Pause)
      .field("Info", &GameManager::Info)
      .field("WinEnd", &GameManager::WinEnd)
      .field("Setting", &GameManager::Setting)
      .field("ControlsTutorial", &GameManager::ControlsTutorial)
      .field("StatementText", &GameManager::StatementText)
      .field("InfoText", &GameManager::InfoText)
      .field("WinEndText", &GameManager::WinEndText)
      .field("OkButton", &GameManager::OkButton)
      .field("WinText", &GameManager::WinText)
      .field("RateBtnInWin", &GameManager::RateBtnInWin)
      .field("PromoBanner", &GameManager::PromoBanner)
      .field("CompletedLevelImage", &GameManager::CompletedLevelImage)
      .field("Click", &GameManager::Click)
      .field("NewClick", &GameManager::NewClick);
  // start() overwrites these three from the store, so values set on them beforehand last only
  // until then.
  t.field("Level", &GameManager::Level)
      .field("ControlNumber", &GameManager::ControlNumber)
      .field("TotalScore", &GameManager::TotalScore);

  t.op("LevelRequirement", &GameManager::LevelRequirement)
      .op("LevelPositions", &GameManager::LevelPositions)
      .op("LevelInstructions", &GameManager::LevelInstructions)
      .op("StartOk", &GameManager::StartOk)
      .op("LevelInfo", &GameManager::LevelInfo)
      .op("InfoOk", &GameManager::InfoOk)
      .op("LetsView", &GameManager::LetsView);
  t.op("LevelComplete", &GameManager::LevelComplete)
      .op("failLevel", &GameManager::failLevel)
      .op("NextLevel", &GameManager::NextLevel)
      .op("Restart", &GameManager::Restart)
      .op("Home", &GameManager::Home)
      .op("HomeSuccess", &GameManager::HomeSuccess)
      .op("rateUs", &GameManager::rateUs)
      .op("NoRate", &GameManager::NoRate);
  t.op("GuiOn", &GameManager::GuiOn)
      .op("GuiOff", &GameManager::GuiOff)
      .op("CharacterControls", &GameManager::CharacterControls)
      .op("CharacterControlsOff", &GameManager::CharacterControlsOff)
      .op("CarControls", &GameManager::CarControls)
      .op("PlayerCar", &GameManager::PlayerCar)
      .op("MapOff", &GameManager::MapOff)
      .op("PauseMenu", &GameManager::PauseMenu)
      .op("Resume", &GameManager::Resume)
      .op("ButtonClick", &GameManager::ButtonClick)
      .op("ButtonNewClick", &GameManager::ButtonNewClick)
      .op("ImageFade", &GameManager::ImageFade)
      .op("CutSceneManagement", &GameManager::CutSceneManagement);
  // An operation with arguments needs this adapter to unpack them. The std::get types must match
  // the declared kinds in order, String then Float, because a mismatch throws.
  t.op("EyeBlinkCutScene", {ArgKind::String, ArgKind::Float}, [](GameManager& gm, const std::vector<OpArg>& a) {
    gm.EyeBlinkCutScene(std::get<std::string>(a[0]), std::get<float>(a[1]));
  });
}

}  // namespace fd
