#pragma once
// The desktop's devices as the game sees them: SDL's keyboard, mouse, touch and game-controller
// events become writes to the input state, as device_bindings() says (with the player's own keys).
//
//   SdlInput& devices = world.add_system<SdlInput>(w, h);
//   window.poll_events(app, [&](const NativeEvent& e) { devices.handle(e, world.input()); });
//   world.frame(dt);   // step 1 writes this frame's axes (SdlInput::begin_frame)
//
// Keys and buttons are written as their events arrive, so a tap shorter than a frame is still seen.
// Axes are written once per frame: digital keys, sticks (with their dead zone) and the right-button drag
// accumulated since the last frame. Everything is written as the source InputState::kDevices.
// Game controllers are opened when SDL reports them, if the game-controller subsystem is running.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/status.h"
#include "engine/input/device_bindings.h"
#include "engine/input/device_event.h"
#include "engine/platform/window.h"
#include "engine/scene/player_settings.h"
#include "engine/scene/world.h"

union SDL_Event;

namespace fd {

class InputState;

// SDL's event in our terms; finger positions (normalised by SDL) are scaled to the window's size.
// Pure: no SDL call, no window, no initialisation needed.
DeviceEvent map_event(const SDL_Event& event, int window_width, int window_height);

class SdlInput : public System {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::InputDevices;
  SdlInput(int window_width = 0, int window_height = 0);
  // Opens SDL's game-controller layer so that pads plugged in now or later are seen; an error when it
  // cannot (the app reports it as a problem), in which case keys, mouse and touches still work.
  Status open_pads();
  ~SdlInput() override;

  // Every SDL event may be passed; those that are not input are ignored (window resizes are noted).
  void handle(const SDL_Event& event, InputState& input);
  // The same for an event the window handed on (Window::poll_events).
  void handle(const NativeEvent& event, InputState& input) {
    if (event.sdl) handle(*static_cast<const SDL_Event*>(event.sdl), input);
  }
  // The same for an event already in our terms (tests, other front ends).
  void apply(const DeviceEvent& event, InputState& input);
  void set_window_size(int width, int height);
  // The keyboard keys of the player's actions (the settings): the table's keys for moving, jumping,
  // sprinting and using are replaced by these, and the back action's key also works as "Escape".
  // Controls held at the change are let go first, so nothing stays held under its old meaning.
  void set_keys(const PlayerSettings& settings, InputState& input);
  std::span<const Binding> bindings() const { return bindings_; }

  // Writes this frame's axes; the world calls it in step 1, before the input state makes its edges.
  void flush(InputState& input);
  void begin_frame(World& world) override { flush(world.input()); }

 private:
  void control_changed(const DeviceEvent& e, InputState& input);
  void finger(const DeviceEvent& e, InputState& input);
  void pad_removed(int64_t device, InputState& input);
  bool target_held(Binding::Target target, std::string_view name) const;
  float control_value(std::string_view control) const;

  int width_, height_;
  // The binding table in use: device_bindings() with the player's keys. Key names point into keys_.
  std::array<std::string, kKeyActionCount> keys_;
  std::vector<Binding> bindings_;
  std::set<std::pair<int64_t, std::string>, std::less<>> held_;  // (device, control) held down
  std::map<std::pair<int64_t, std::string>, float> pad_axes_;     // raw deflection per pad and axis
  float drag_x_ = 0, drag_y_ = 0;                                 // pixels since the last frame
  std::map<int64_t, int> finger_ids_;  // SDL finger -> touch id (1 up; 0 is the mouse)
  struct Pads;
  std::unique_ptr<Pads> pads_;
  bool pads_open_ = false;
};

}  // namespace fd
