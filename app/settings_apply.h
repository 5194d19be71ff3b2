#pragma once
// The player's settings at work in a windowed run: read from the store at start (with the window's
// last place and size), applied to the window, the keys and the mixer whenever the settings panel
// changes them, and the window's place kept in the store when the game ends. F11 changes the window
// directly; the settings follow it, so the panel and the next start agree with what the player sees.
#include <cstdint>

#include "engine/platform/sdl_input.h"
#include "engine/platform/window.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"

namespace fd {

// The window as the player left it: size and place from the store when they are sane, fullscreen and
// vsync from the settings.
WindowOptions window_options_from(const Store& store, const PlayerSettings& settings);
void save_window_placement(Store& store, const Window& window);

// Runs at the start of each frame, before the sounds: applies what changed since the last frame
// (everything on the first). Headless runs have no window and no devices: the mixer's volumes alone.
class SettingsApplier : public System {
 public:
  static constexpr SystemSlot kFrameSlot = just_before(SystemSlot::Audio);
  // `vsync_allowed` false keeps vsync off whatever the settings say; `scale_from_settings` false
  // leaves the render scale as the command line set it.
  void attach(Window* window, SdlInput* devices, bool vsync_allowed = true, bool scale_from_settings = true) {
    window_ = window;
    devices_ = devices;
    vsync_allowed_ = vsync_allowed;
    scale_from_settings_ = scale_from_settings;
    revision_ = UINT64_MAX;
  }
  void begin_frame(World& world) override { apply(world, window_, devices_); }
  void apply(World& world, Window* window, SdlInput* devices);

 private:
  Window* window_ = nullptr;
  bool vsync_allowed_ = true, scale_from_settings_ = true;
  SdlInput* devices_ = nullptr;
  uint64_t revision_ = UINT64_MAX;
  bool window_fullscreen_ = false;
};

}  // namespace fd
