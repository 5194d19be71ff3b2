/*
 * Switches between on-screen control layouts by toggling the first object of each layout's
 * PControl list. Two flags, walking_ and hud_, decide whether a layout may show: the walking_ and
 * hud_ calls each change one flag, and turning one on shows the layout only if the other is on
 * too. The settings buttons reach the level controller's panels through gm(), calling its GuiOff
 * when the settings open and GuiOn when they are left.
 */
#include "game/frontend/character_controls.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/core/store_write.h"
#include "game/core/stored_keys.h"

namespace fd {

namespace {

// The tutorial panel's first children, one picture per layout in layout order.
constexpr size_t kLayoutCount = 4;

void show(SceneObject* o, bool active) {
  if (o) o->set_active(active);
}

}  // namespace

void CharacterControls::start() {
  if (!get(GM)) {
    if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
  }
}

// Repeats the search whenever the stored reference no longer resolves. The result is still null in
// a world without a GameManager, so each caller checks it.
GameManager* CharacterControls::gm() {
  // A button can be pressed before this component's first frame.
  if (!get(GM)) start();
  return get(GM);
}

// Null for an index past the end or a layout with an empty PControl; show() skips null, so callers
// pass the result on unchecked.
SceneObject* CharacterControls::control_object(size_t layout) const {
  if (layout >= Controls.size() || Controls[layout].PControl.empty()) return nullptr;
  return get(Controls[layout].PControl.front());
}

void CharacterControls::show_layout(int32_t layout) const {
  // With four layouts, both -1 and 4 fall back to layout 0. With none, control_object(0) is null
  // and nothing is switched.
  const size_t chosen = layout >= 0 && size_t(layout) < Controls.size() ? size_t(layout) : 0;
  // Off first: a control object shared by two layouts ends up on.
  for (size_t i = 0; i < Controls.size(); ++i) {
    if (i != chosen) show(control_object(i), false);
  }
  show(control_object(chosen), true);
}

void CharacterControls::hide_layouts() const {
  for (size_t i = 0; i < Controls.size(); ++i) show(control_object(i), false);
}

void CharacterControls::walking_shown(int32_t layout) {
  walking_ = true;
  if (hud_) show_layout(layout);
}

// One flag being off is enough to hide everything, so hud_ is not consulted here.
void CharacterControls::walking_hidden() {
  walking_ = false;
  hide_layouts();
}

void CharacterControls::hud_shown(int32_t layout) {
  hud_ = true;
  if (walking_) show_layout(layout);
}

void CharacterControls::hud_hidden() {
  hud_ = false;
  hide_layouts();
}

void CharacterControls::SettingPopUp() {
  GameManager* manager = gm();
  if (!manager) return;
  if (Canvas* popup = get(manager->PopupCanvas)) popup->object().set_active(true);
  show(get(manager->Setting), true);
  manager->GuiOff();
}

void CharacterControls::ControlsChange(int ControlValue) {
  // Bounded by the pictures as well as the layouts: with six Controls the limit is 4, so 5 is
  // refused before anything is stored or switched.
  if (ControlValue < 0 || size_t(ControlValue) >= std::min(Controls.size(), kLayoutCount)) {
    report_problem("there is no control layout " + std::to_string(ControlValue) + " (Controls has " +
                   std::to_string(Controls.size()) + ")");
    return;
  }
  Store& store = world().store();
  write_key(world(), keys::C_Num, ControlValue);
  // Behind the settings panel nothing shows yet; OK brings the HUD and the new layout back.
  if (walking_ && hud_) show_layout(ControlValue);
  else hide_layouts();
  GameManager* manager = gm();
  if (!manager) return;
  // Read back from the store, so ControlNumber follows what the store holds after the write.
  manager->ControlNumber = store.get(keys::C_Num);
  show(get(manager->Setting), false);
  SceneObject* tutorial = get(manager->ControlsTutorial);
  if (!tutorial) return;
  tutorial->set_active(true);
  // The picture of an earlier choice may still be on, so all four go off before the chosen one
  // comes on.
  for (size_t i = 0; i < kLayoutCount; ++i) show(tutorial->child(i), false);
  show(tutorial->child(size_t(ControlValue)), true);
}

void CharacterControls::ControlsOk() {
  GameManager* manager = gm();
  if (!manager) return;
  if (Canvas* popup = get(manager->PopupCanvas)) popup->object().set_active(false);
  show(get(manager->ControlsTutorial), false);
  manager->GuiOn();
}

void CharacterControls::SettingClose() {
  GameManager* manager = gm();
  if (!manager) return;
  show(get(manager->Setting), false);
  ControlsOk();
}

void CharacterControls::describe(TypeBuilder<CharacterControls>& t) {
  t.field("Controls", &CharacterControls::Controls).field("GM", &CharacterControls::GM);
  t.op("SettingPopUp", &CharacterControls::SettingPopUp)
      .op("ControlsChange", &CharacterControls::ControlsChange)
      .op("ControlsOk", &CharacterControls::ControlsOk)
      .op("SettingClose", &CharacterControls::SettingClose);
}

}  // namespace fd
