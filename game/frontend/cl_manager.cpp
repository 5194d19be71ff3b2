#include "game/frontend/cl_manager.h"


#include "engine/anim/animation_controller.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "game/core/store_write.h"
#include "game/core/stored_keys.h"

namespace fd {

namespace {

// Levels from this one on also write the two marks of the continue button.
constexpr int kMarkedFromLevel = 9;
// The panel's dip when the hint strip closes (its state and the length of its clip,
// assets/anim/clips/level_buttons_fade.json).
constexpr std::string_view kBackState = "BtnFade 0";
constexpr float kBackSeconds = 0.3f;

AnimationController* panel_animation(const CLManager& c) {
  SceneObject* panel = c.get(c.LevelButtonPanel);
  return panel ? panel->get<AnimationController>() : nullptr;
}

}  // namespace

void CLManager::on_create() { levelKey = std::string(keys::Level); }

void CLManager::start() {
  world().set_time_scale(1);
  show_buttons();
  invoke("AnimOff", kIntroSeconds);
  invoke("TextOn", kIntroSeconds);
}

void CLManager::show_buttons() {
  const int32_t saved = world().store().get(keys::SavedLevel);
  for (size_t j = 0; j < LevelButtons.size(); ++j) {
    SceneObject* button = get(LevelButtons[j]);
    if (!button) continue;
    if (int32_t(j) <= saved) {
      if (auto* image = button->get<Image>(); image && j < levelIcons.size()) image->sprite = levelIcons[j];
    } else if (!button->children().empty()) {
      if (SceneObject* lock = world().get(button->children().front())) lock->set_active(true);
    }
  }
}

void CLManager::update() {
  // A press, not a hold: a back key still down when the menu opens must not open its exit dialog too.
  if (world().input().key_went_down("Escape")) world().load_scene("MainMenu");
}

bool CLManager::unlocked(int level) const { return level <= world().store().get(keys::SavedLevel); }

void CLManager::open_level(int level) {
  write_key(world(), levelKey, level);
  world().load_scene("Loading");
}

void CLManager::LevelSelecter(int level) {
  ButtonClick();
  if (!unlocked(level)) {
    world().log().info("Level is Locked");
    return;
  }
  if (SceneObject* next = get(ContineButton)) next->set_active(true);
  open_level(level);
  tempId = level;
}

void CLManager::LevelSelect(int /*unused*/) {
  ButtonClick();
  if (!unlocked(tempId)) {
    world().log().info("Level is Locked");
  } else {
    open_level(tempId);
  }
  if (tempId >= kMarkedFromLevel) {
    write_key(world(), keys::Unlocked, 1);
    write_key(world(), keys::Unlocked1, 1);
  }
}

void CLManager::back() {
  ButtonClick();
  if (SceneObject* panel = get(LevelPanel)) panel->set_active(false);
  if (Label* text = get(instructions)) text->object().set_active(false);
  if (AnimationController* anim = panel_animation(*this)) anim->Play("BtnFade 0");
}

void CLManager::reset() {
  ButtonClick();
  if (Status st = world().store().wipe(); !st) {
    world().problems().report("could not wipe the store: " + st.message());
  }
  world().load_scene("LevelSlector");
}

void CLManager::ButtonClick() {
  if (auto* player = get_component<SoundPlayer>()) player->play_one_shot(clicksound, kClickVolume);
}

void CLManager::AnimOff() {
  if (SceneObject* text = get(LevelText)) text->set_active(true);
  AnimationController* anim = panel_animation(*this);
  if (!anim) return;
  // A switched-off controller holds its pose: the dip of the back button, started just before the
  // intro's end, plays out first so the buttons do not stay dimmed half-way.
  if (anim->state == kBackState && anim->state_time() < kBackSeconds) {
    invoke("AnimOff", kBackSeconds - anim->state_time());
    return;
  }
  anim->set_enabled(false);
}

void CLManager::TextOn() {
  if (Label* text = get(instructions)) text->object().set_active(true);
}

void CLManager::describe(TypeBuilder<CLManager>& t) {
  t.field("levelKey", &CLManager::levelKey)
      .field("tempId", &CLManager::tempId)
      .field("levelIcons", &CLManager::levelIcons)
      .field("instructions", &CLManager::instructions)
      .field("LevelPanel", &CLManager::LevelPanel)
      .field("LevelButtonPanel", &CLManager::LevelButtonPanel)
      .field("clicksound", &CLManager::clicksound)
      .field("LevelButtons", &CLManager::LevelButtons)
      .field("ContineButton", &CLManager::ContineButton)
      .field("LevelText", &CLManager::LevelText);
  t.op("LevelSelecter", &CLManager::LevelSelecter)
      .op("LevelSelect", &CLManager::LevelSelect)
      .op("back", &CLManager::back)
      .op("reset", &CLManager::reset)
      .op("ButtonClick", &CLManager::ButtonClick)
      .op("AnimOff", &CLManager::AnimOff)
      .op("TextOn", &CLManager::TextOn);
}

}  // namespace fd
