/*
 * Moves window and player settings between the store, the app state and the live systems. The
 * placement functions read and write the same four store keys, so what one run saves shapes the
 * next window. Between them, the per-frame step compares a remembered settings revision and
 * fullscreen flag with the current ones, to tell a changed setting from a window toggled directly.
 */
#include "app/settings_apply.h"

#include "engine/audio/audio_system.h"
#include "engine/render/renderer.h"
#include "game/frontend/settings_store.h"

namespace fd {
namespace {

int stored(const Store& store, std::string_view key, int fallback) { return store.has(key) ? store.get(key) : fallback; }

}  // namespace

WindowOptions window_options_from(const Store& store, const PlayerSettings& settings) {
  WindowOptions o;
  o.fullscreen = settings.fullscreen;
  o.vsync = settings.vsync;
  // A missing entry reads as 0 and fails the minimum, so width 1280 with no stored height leaves
  // both defaults.
  int w = stored(store, settings_keys::WindowWidth, 0), h = stored(store, settings_keys::WindowHeight, 0);
  // A size no desktop has (a damaged entry, a window shrunk to nothing) keeps the default.
  if (w >= 320 && h >= 240 && w <= 16384 && h <= 16384) {
    o.width = w;
    o.height = h;
  }
  int x = stored(store, settings_keys::WindowX, WindowOptions::kCentred);
  int y = stored(store, settings_keys::WindowY, WindowOptions::kCentred);
  if (x > -16384 && x < 32768 && y > -16384 && y < 32768) {
    o.x = x;
    o.y = y;
  }
  return o;
}

void save_window_placement(Store& store, const Window& window) {
  // A fullscreen window's size is the screen's: the windowed size stays as it was.
  if (window.fullscreen()) return;
  int x = 0, y = 0, w = 0, h = 0;
  window.placement(x, y, w, h);
  (void)store.set(settings_keys::WindowX, x);
  (void)store.set(settings_keys::WindowY, y);
  (void)store.set(settings_keys::WindowWidth, w);
  (void)store.set(settings_keys::WindowHeight, h);
}

void SettingsApplier::apply(World& world, Window* window, SdlInput* devices) {
  AppState& app = world.app();
  // UINT64_MAX means nothing has been applied yet, so the remembered flag can't be compared. If
  // the settings changed in the same frame, they win over the window.
  if (window && revision_ != UINT64_MAX && window->fullscreen() != window_fullscreen_ &&
      app.settings_revision() == revision_) {
    // F11 since the last frame.
    PlayerSettings s = app.settings(), before = s;
    s.fullscreen = window->fullscreen();
    // Set before saving, so a failed write is reported but the session still follows the window.
    app.set_settings(s);
    if (Status st = save_settings(world.store(), s, before); !st) world.problems().report(st.message());
  }
  if (app.settings_revision() == revision_) {
    if (window) window_fullscreen_ = window->fullscreen();
    return;
  }
  revision_ = app.settings_revision();
  const PlayerSettings& s = app.settings();
  if (window) {
    if (window->fullscreen() != s.fullscreen) window->set_fullscreen(s.fullscreen);
    window->set_vsync(s.vsync && vsync_allowed_);
    if (Renderer* renderer = world.system<Renderer>(); renderer && scale_from_settings_) {
      // The setting is a percentage: 75 becomes 0.75.
      renderer->set_render_scale(float(s.render_scale) / 100.0f);
    }
    // Read back from the window, so a switch that did not take isn't mistaken for F11 next frame.
    window_fullscreen_ = window->fullscreen();
  }
  if (devices) devices->set_keys(s, world.input());
  if (AudioSystem* audio = world.system<AudioSystem>()) {
    audio->set_gains(float(s.music_volume) / 100.0f, float(s.sound_volume) / 100.0f);
  }
}

}  // namespace fd
