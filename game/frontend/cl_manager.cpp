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
// A locked day's picture, multiplied: dark enough that the lock reads first.
constexpr Color kLockedTint{0.45f, 0.45f, 0.5f, 1};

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
    auto* image = button->get<Image>();
    if (image && j < levelIcons.size()) image->sprite = levelIcons[j];
    if (int32_t(j) > saved) {
      // The day to come, dimmed under its lock, so the player sees what waits.
      if (image) image->color = kLockedTint;
      if (!button->children().empty()) {
        if (SceneObject* lock = world().get(button->children().front())) lock->set_active(true);
      }
    }
    if (SceneObject* won = button->find_child("Won")) won->set_active(int32_t(j) < saved);
  }
}

void CLManager::update() {
  // A press, not a hold: a back key still down when the menu opens must not open its exit dialog too.
  if (!world().input().key_went_down("Escape")) return;
  if (SceneObject* dialog = get(ResetDialog); dialog && dialog->active_self()) return noReset();
  world().load_scene("MainMenu");
}

void CLManager::locked(int level) {
  world().log().info("Level is Locked");
  Notice* notice = get(NoticeBar);
  if (!notice) return;
  // Days count from 1 on the buttons; the next day to win is the one after the last won.
  const int32_t next = world().store().get(keys::SavedLevel) + 1;
  notice->Show("Day " + std::to_string(level + 1) + " is still locked. Win day " + std::to_string(next) +
               " first!");
}

bool CLManager::unlocked(int level) const { return level <= world().store().get(keys::SavedLevel); }

void CLManager::open_level(int level) {
  write_key(world(), levelKey, level);
  world().load_scene("Loading");
}

void CLManager::LevelSelecter(int level) {
  ButtonClick();
  if (!unlocked(level)) return locked(level);
  if (SceneObject* next = get(ContineButton)) next->set_active(true);
  open_level(level);
  tempId = level;
}

void CLManager::LevelSelect(int /*unused*/) {
  ButtonClick();
  if (!unlocked(tempId)) {
    locked(tempId);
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

void CLManager::askReset() {
  ButtonClick();
  if (SceneObject* dialog = get(ResetDialog)) dialog->set_active(true);
}

void CLManager::noReset() {
  ButtonClick();
  if (SceneObject* dialog = get(ResetDialog)) dialog->set_active(false);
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
      .field("LevelText", &CLManager::LevelText)
      .field("ResetDialog", &CLManager::ResetDialog)
      .field("NoticeBar", &CLManager::NoticeBar);
  t.op("LevelSelecter", &CLManager::LevelSelecter)
      .op("LevelSelect", &CLManager::LevelSelect)
      .op("back", &CLManager::back)
      .op("reset", &CLManager::reset)
      .op("askReset", &CLManager::askReset)
      .op("noReset", &CLManager::noReset)
      .op("ButtonClick", &CLManager::ButtonClick)
      .op("AnimOff", &CLManager::AnimOff)
      .op("TextOn", &CLManager::TextOn);
}

}  // namespace fd
