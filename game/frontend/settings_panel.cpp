/*
 * Turns button presses and slider moves into player settings and draws those settings back onto
 * the widgets. Each handler that alters a setting copies the app's current settings, edits the
 * copy and passes it to change, which applies it, stores what differs and calls show. Choosing a
 * key spans several frames: Rebind sets waiting_, and update takes a later key press and ends the
 * wait. Because show reads waiting_ for its texts, waiting_ has to be brought up to date before
 * show or change runs.
 */
#include "game/frontend/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/world.h"
#include "game/frontend/settings_store.h"

namespace fd {
namespace {

// 0 stands for the automatic scale, so it gets a word instead of a number; 75 gives "Render scale:
// 75 %".
std::string scale_text(int percent) {
  return percent == 0 ? std::string("Render scale: auto") : "Render scale: " + std::to_string(percent) + " %";
}

// Rounds to the nearest percent: 0.346 gives 35, where a plain cast would give 34. The clamp keeps
// the result within 0..100, the range load_settings accepts for a volume.
int percent_of(float slider) { return int(std::lround(std::clamp(slider, 0.0f, 1.0f) * 100)); }

}  // namespace

void SettingsPanel::describe(TypeBuilder<SettingsPanel>& t) {
  t.field("Panel", &SettingsPanel::Panel)
      .field("MusicSlider", &SettingsPanel::MusicSlider)
      .field("SoundSlider", &SettingsPanel::SoundSlider)
      .field("FullscreenText", &SettingsPanel::FullscreenText)
      .field("VsyncText", &SettingsPanel::VsyncText)
      .field("ScaleText", &SettingsPanel::ScaleText)
      .field("KeyTexts", &SettingsPanel::KeyTexts)
      .field("Notice", &SettingsPanel::Notice)
      .field("TestSound", &SettingsPanel::TestSound)
      .op("Open", &SettingsPanel::Open)
      .op("Close", &SettingsPanel::Close)
      .op("MusicChanged", &SettingsPanel::MusicChanged)
      .op("SoundChanged", &SettingsPanel::SoundChanged)
      .op("ToggleFullscreen", &SettingsPanel::ToggleFullscreen)
      .op("ToggleVsync", &SettingsPanel::ToggleVsync)
      .op("NextRenderScale", &SettingsPanel::NextRenderScale)
      .op("Rebind", &SettingsPanel::Rebind)
      .op("ResetKeys", &SettingsPanel::ResetKeys);
}

void SettingsPanel::start() {
  // A wrong count is reported but does no harm later: show stops at the shorter of the two
  // lengths, so missing labels are skipped and extra ones stay untouched.
  if (KeyTexts.size() != kKeyActionCount) {
    report_problem("SettingsPanel needs " + std::to_string(kKeyActionCount) + " KeyTexts, has " +
                   std::to_string(KeyTexts.size()));
  }
  show(world().app().settings());
}

bool SettingsPanel::open_in(const World& world) {
  for (const SettingsPanel* p : world.find_all<SettingsPanel>()) {
    const SceneObject* panel = p->get(p->Panel);
    // Closed by the back key this very frame counts as open, whatever order the screens update in.
    if ((panel && panel->active_in_hierarchy()) || p->back_closed_frame_ == world.time().frame) return true;
  }
  return false;
}

void SettingsPanel::Open() {
  if (SceneObject* p = get(Panel)) p->set_active(true);
  // Dropped before show, or a key choice left from earlier would still be drawn as "..." and take
  // the next key.
  waiting_.reset();
  show(world().app().settings());
}

void SettingsPanel::Close() {
  waiting_.reset();
  if (SceneObject* p = get(Panel)) p->set_active(false);
}

void SettingsPanel::change(const PlayerSettings& next) {
  // This copy must be taken before set_settings. Read afterwards it would equal next, and
  // save_settings, which writes only differences, would store nothing.
  PlayerSettings before = world().app().settings();
  world().app().set_settings(next);
  // A failed write is only reported; the new settings stay applied and are still shown.
  if (Status st = save_settings(world().store(), next, before); !st) {
    world().problems().report("could not store the settings: " + st.message());
  }
  show(next);
}

void SettingsPanel::MusicChanged() {
  Slider* slider = get(MusicSlider);
  if (!slider) return;
  PlayerSettings s = world().app().settings();
  // Since change ends in show, the slider snaps to the whole percent: dragged to 0.346 it is
  // stored as 35 and put back at 0.35.
  s.music_volume = percent_of(slider->value);
  change(s);
}

void SettingsPanel::SoundChanged() {
  Slider* slider = get(SoundSlider);
  if (!slider) return;
  PlayerSettings s = world().app().settings();
  s.sound_volume = percent_of(slider->value);
  // Applied before the test sound is played, which would otherwise be heard at the old level.
  change(s);
  // A short sound at the new level, not more often than every quarter second while dragging.
  double now = world().time().unscaled_time;
  // last_test_sound_ starts at -1, so the first move plays at once. Moves at 10.0, 10.1 and 10.25
  // s then play on the first and the last.
  if (!TestSound.is_none() && (last_test_sound_ < 0 || now - last_test_sound_ >= 0.25)) {
    if (auto* player = get_component<SoundPlayer>()) player->play_one_shot(TestSound);
    last_test_sound_ = now;
  }
}

void SettingsPanel::ToggleFullscreen() {
  PlayerSettings s = world().app().settings();
  s.fullscreen = !s.fullscreen;
  change(s);
}

void SettingsPanel::ToggleVsync() {
  PlayerSettings s = world().app().settings();
  s.vsync = !s.vsync;
  change(s);
}

void SettingsPanel::NextRenderScale() {
  PlayerSettings s = world().app().settings();
  auto it = std::find(kRenderScales.begin(), kRenderScales.end(), s.render_scale);
  // The last scale wraps round to the first, and a value that is not in the list starts there too.
  s.render_scale = (it == kRenderScales.end() || it + 1 == kRenderScales.end()) ? kRenderScales[0] : *(it + 1);
  change(s);
}

void SettingsPanel::Rebind(int action) {
  // Checked before the cast, because update later uses the action as an index into the keys.
  if (action < 0 || size_t(action) >= kKeyActionCount) {
    report_problem("SettingsPanel.Rebind: no key action " + std::to_string(action));
    return;
  }
  // Calling this during a wait moves the wait to the new action; nothing is stored for the earlier
  // one.
  waiting_ = KeyAction(action);
  show(world().app().settings());
}

void SettingsPanel::ResetKeys() {
  // A choice still pending would take the next key press and overwrite one of the defaults just
  // restored.
  waiting_.reset();
  PlayerSettings s = world().app().settings();
  s.keys = PlayerSettings().keys;
  change(s);
}

void SettingsPanel::update() {
  // Escape closes the panel only when no key is awaited; during a wait it belongs to the loop
  // below, as a cancel or as the key chosen.
  if (!waiting_) {
    SceneObject* panel = get(Panel);
    if (panel && panel->active_in_hierarchy() && world().input().key_went_down("Escape")) {
      Close();
      back_closed_frame_ = world().time().frame;
    }
    return;
  }
  for (const std::string& key : world().input().keys_went_down()) {
    // The back key cancels, unless it is the back action's own key being chosen.
    if (key == "Escape" && *waiting_ != KeyAction::Pause) {
      waiting_.reset();
      back_closed_frame_ = world().time().frame;
      show(world().app().settings());
      return;
    }
    // A key that cannot be bound leaves waiting_ set, so the player can simply press another.
    if (!rebindable_key_number(key)) continue;  // function keys keep their jobs
    PlayerSettings s = world().app().settings();
    s.keys[size_t(*waiting_)] = key;
    // Reset only after waiting_ has served as the index, yet before change, so that show draws the
    // new key and not "...".
    waiting_.reset();
    change(s);
    // Leaving the loop matters: waiting_ is empty now, and a second key pressed in the same frame
    // would read it.
    return;
  }
}

void SettingsPanel::show(const PlayerSettings& s) {
  if (Slider* m = get(MusicSlider)) m->set_value(float(s.music_volume) / 100.0f, false);
  if (Slider* m = get(SoundSlider)) m->set_value(float(s.sound_volume) / 100.0f, false);
  if (Label* l = get(FullscreenText)) l->text = s.fullscreen ? "Fullscreen" : "Window";
  if (Label* l = get(VsyncText)) l->text = s.vsync ? "Vsync on" : "Vsync off";
  if (Label* l = get(ScaleText)) l->text = scale_text(s.render_scale);
  std::string notice;
  for (size_t i = 0; i < KeyTexts.size() && i < kKeyActionCount; ++i) {
    Label* l = get(KeyTexts[i]);
    if (!l) continue;
    KeyAction a = KeyAction(i);
    std::optional<KeyAction> clash = key_conflict(s, a);
    l->text = std::string(key_action_label(a)) + ": " + (waiting_ == a ? std::string("...") : s.keys[i]);
    l->color = clash ? Color{0.85f, 0.2f, 0.2f, 1} : Color{0.2f, 0.2f, 0.25f, 1};
    // Every clashing label turns red, but the notice line has room for one pair, so the first
    // clash in KeyAction order is kept.
    if (clash && notice.empty()) {
      notice = s.keys[i] + " is the key of both " + std::string(key_action_label(a)) + " and " +
               std::string(key_action_label(*clash));
    }
  }
  // The prompt replaces any clash text while a key is awaited; the clash shows again once the wait
  // ends.
  if (waiting_) notice = "Press a key for " + std::string(key_action_label(*waiting_)) + " (Escape: keep it)";
  if (Label* n = get(Notice)) n->text = notice;
}

}  // namespace fd
