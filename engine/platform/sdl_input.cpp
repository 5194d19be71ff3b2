/*
 * Turns mapped device events into writes to the input state, some at once and some once a frame.
 * handle() maps an SDL event, opens or closes pads, and passes the rest to apply(), which sorts by
 * kind. Presses go through control_changed(), which records them in held_ and writes keys, buttons
 * and the mouse's touch immediately. Stick readings and drag pixels are only stored; flush() sums
 * them with the held controls through the binding table and writes the axes. set_keys() rebuilds
 * that table and has to release what is held before it does.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/scene/input_state.h"

namespace fd {

// Keyed by joystick instance id, which is what a removal event carries; the index an added pad
// arrives with can change.
struct SdlInput::Pads {
  std::map<SDL_JoystickID, SDL_GameController*> open;
  ~Pads() {
    for (auto& [id, pad] : open) SDL_GameControllerClose(pad);
  }
};

namespace {

// Fingers are numbered from 1, so the mouse's touch never shares an id with one.
constexpr int kMouseTouch = 0;

// The other axis of the same stick ("Pad LeftX" -> "Pad LeftY"); empty for triggers.
std::string partner_axis(std::string_view control) {
  if (control.ends_with('X') || control.ends_with('Y')) {
    std::string p(control);
    p.back() = control.back() == 'X' ? 'Y' : 'X';
    return p;
  }
  return {};
}

// Radial dead zone: the stick's direction is kept, its length rescaled from the zone's edge.
float dead_zoned(float own, float other) {
  float length = std::hypot(own, other);
  if (length <= kStickDeadZone) return 0;
  // A diagonal can be longer than 1, hence the cap. If the zone were 0.2, a lone deflection of 0.6
  // would give (0.6 - 0.2) / 0.8 = 0.5, and 1 would still give 1.
  float scaled = (std::min(length, 1.0f) - kStickDeadZone) / (1 - kStickDeadZone);
  return own * scaled / length;
}

}  // namespace

SdlInput::SdlInput(int window_width, int window_height)
    : width_(window_width), height_(window_height), pads_(std::make_unique<Pads>()) {
  // Loads the default keys so the table is usable before any settings arrive; nothing is held yet,
  // so this state is never written to.
  InputState unused;
  set_keys(PlayerSettings(), unused);
}

namespace {

// The rows of the table that the player's keys replace, by the action that owns them.
std::optional<KeyAction> action_of(const Binding& b) {
  if (b.control == "W") return KeyAction::Forward;
  if (b.control == "S") return KeyAction::Back;
  if (b.control == "A") return KeyAction::Left;
  if (b.control == "D") return KeyAction::Right;
  if (b.control == "Space") return KeyAction::Jump;
  if (b.control == "LeftShift") return KeyAction::Sprint;
  if (b.control == "LeftCtrl") return KeyAction::Use;
  return std::nullopt;
}

}  // namespace

void SdlInput::set_keys(const PlayerSettings& settings, InputState& input) {
  // Let go of every held control under the old table first.
  std::vector<std::pair<int64_t, std::string>> held(held_.begin(), held_.end());
  // Works on a copy because control_changed erases from held_ as it goes.
  for (auto& [device, control] : held) {
    DeviceEvent up;
    up.kind = DeviceEvent::Kind::Control;
    up.device = device;
    up.control = control;
    control_changed(up, input);
  }
  keys_ = settings.keys;
  // The rows refer to strings in keys_, so a change of keys_ always needs the table rebuilt.
  bindings_.clear();
  for (const Binding& b : device_bindings()) {
    Binding row = b;
    // Only the control is swapped: with Forward set to "Up", the "W" row answers to "Up" and keeps
    // its target, name and scale.
    if (std::optional<KeyAction> a = action_of(b)) row.control = keys_[size_t(*a)];
    bindings_.push_back(row);
  }
  const std::string& back = keys_[size_t(KeyAction::Pause)];
  // Escape needs no row of its own, since a keyboard key already counts as itself in target_held.
  if (back != "Escape") bindings_.push_back({back, Binding::Target::Key, "Escape"});
}

SdlInput::~SdlInput() {
  if (pads_open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Status SdlInput::open_pads() {
  if (pads_open_) return Status::ok();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    return Status::error(std::string("no game controllers: ") + SDL_GetError());
  }
  pads_open_ = true;
  return Status::ok();
}

void SdlInput::set_window_size(int width, int height) {
  width_ = width;
  height_ = height;
}

void SdlInput::handle(const SDL_Event& event, InputState& input) {
  DeviceEvent e = map_event(event, width_, height_);
  if (e.kind == DeviceEvent::Kind::PadAdded) {
    // Opening needs the game-controller subsystem; without it (tests, some headless hosts) pads stay shut.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(int(e.device))) {
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // SDL counts opens of the same pad, so this close gives back only the extra one.
      if (!pads_->open.emplace(id, pad).second) SDL_GameControllerClose(pad);  // already open
    }
    return;
  }
  // No return in this branch: apply() still has to drop the pad's readings and release its
  // buttons.
  if (e.kind == DeviceEvent::Kind::PadRemoved) {
    auto it = pads_->open.find(SDL_JoystickID(e.device));
    if (it != pads_->open.end()) {
      SDL_GameControllerClose(it->second);
      pads_->open.erase(it);
    }
  }
  apply(e, input);
}

void SdlInput::apply(const DeviceEvent& e, InputState& input) {
  switch (e.kind) {
    case DeviceEvent::Kind::Control:
      control_changed(e, input);
      break;
    case DeviceEvent::Kind::MouseMotion:
      if (e.left_held) input.touch_move(kMouseTouch, e.x, e.y);
      if (e.right_held) {
        drag_x_ += e.dx;
        drag_y_ += e.dy;
      }
      break;
    case DeviceEvent::Kind::Finger:
      finger(e, input);
      break;
    case DeviceEvent::Kind::PadRemoved:
      pad_removed(e.device, input);
      break;
    case DeviceEvent::Kind::Resized:
      set_window_size(int(e.x), int(e.y));
      break;
    case DeviceEvent::Kind::PadAdded:
    case DeviceEvent::Kind::None:
      break;
  }
}

void SdlInput::control_changed(const DeviceEvent& e, InputState& input) {
  auto key = std::make_pair(e.device, e.control);
  if (e.analog) {
    pad_axes_[key] = e.value;
    return;
  }
  // insert and erase report whether the set changed, so a repeated press or a release never seen
  // pressed stops below.
  bool changed = e.value != 0 ? held_.insert(key).second : held_.erase(key) > 0;
  if (!changed) return;
  if (e.device == DeviceEvent::kKeyboard) {
    // Asks target_held instead of using the value: if "P" is bound to "Escape" and still down,
    // releasing Escape itself leaves it held.
    input.set_key(InputState::kDevices, e.control, target_held(Binding::Target::Key, e.control));
  }
  if (e.control == "Mouse Left") {
    if (e.value != 0) input.touch_down(kMouseTouch, e.x, e.y);
    else input.touch_up(kMouseTouch, e.x, e.y);
  }
  // Axis and Turn rows write nothing here; flush() works them out from held_.
  for (const Binding& b : bindings_) {
    if (b.control != e.control) continue;
    bool held = target_held(b.target, b.name);
    if (b.target == Binding::Target::Button) input.set_button(InputState::kDevices, b.name, held);
    else if (b.target == Binding::Target::Key) input.set_key(InputState::kDevices, b.name, held);
  }
}

// Held while any held control of any device is bound to it (keyboard keys are their own key).
bool SdlInput::target_held(Binding::Target target, std::string_view name) const {
  for (const auto& [device, control] : held_) {
    if (target == Binding::Target::Key && device == DeviceEvent::kKeyboard && control == name) return true;
    for (const Binding& b : bindings_) {
      if (b.target == target && b.name == name && b.control == control) return true;
    }
  }
  return false;
}

void SdlInput::finger(const DeviceEvent& e, InputState& input) {
  auto it = finger_ids_.find(e.device);
  switch (e.phase) {
    case DeviceEvent::Phase::Down: {
      if (it != finger_ids_.end()) return;  // SDL repeated a press it already sent
      // Takes the lowest free id: with 1 and 3 down, the next finger is 2.
      int id = 1;
      while (std::any_of(finger_ids_.begin(), finger_ids_.end(), [id](const auto& f) { return f.second == id; })) ++id;
      finger_ids_[e.device] = id;
      input.touch_down(id, e.x, e.y);
      break;
    }
    case DeviceEvent::Phase::Move:
      if (it != finger_ids_.end()) input.touch_move(it->second, e.x, e.y);
      break;
    case DeviceEvent::Phase::Up:
      if (it == finger_ids_.end()) return;
      input.touch_up(it->second, e.x, e.y);
      finger_ids_.erase(it);
      break;
  }
}

void SdlInput::pad_removed(int64_t device, InputState& input) {
  // A pad that is gone sends no more readings, so its last deflection would otherwise be added in
  // every frame.
  std::erase_if(pad_axes_, [device](const auto& a) { return a.first.first == device; });
  std::vector<std::string> let_go;
  for (const auto& [d, control] : held_) {
    if (d == device) let_go.push_back(control);
  }
  for (std::string& control : let_go) {
    DeviceEvent up;
    up.kind = DeviceEvent::Kind::Control;
    up.device = device;
    up.control = std::move(control);
    control_changed(up, input);
  }
}

// A control's reading for the axes: pixels dragged, a stick's dead-zoned deflection summed over the
// pads, or how many devices hold it.
float SdlInput::control_value(std::string_view control) const {
  if (control == "Mouse DragX") return drag_x_;
  if (control == "Mouse DragY") return drag_y_;
  float sum = 0;
  std::string other = partner_axis(control);
  for (const auto& [key, value] : pad_axes_) {
    if (key.second != control) continue;
    float partner = 0;
    if (!other.empty()) {
      auto it = pad_axes_.find(std::make_pair(key.first, other));
      if (it != pad_axes_.end()) partner = it->second;
    }
    sum += dead_zoned(value, partner);
  }
  for (const auto& [device, held] : held_) {
    if (held == control) sum += 1;
  }
  return sum;
}

void SdlInput::flush(InputState& input) {
  struct Sum {
    std::string_view name;
    bool bounded;
    float value;
  };
  std::vector<Sum> axes;  // in table order; a handful of names
  for (const Binding& b : bindings_) {
    if (b.target != Binding::Target::Axis && b.target != Binding::Target::Turn) continue;
    auto it = std::find_if(axes.begin(), axes.end(), [&](const Sum& a) { return a.name == b.name; });
    if (it == axes.end()) it = axes.insert(axes.end(), {b.name, b.target == Binding::Target::Axis, 0.0f});
    it->value += control_value(b.control) * b.scale;
  }
  for (const Sum& a : axes) {
    // Clamping after the sum lets opposite rows cancel, and caps a key plus a full stick at 1.
    // Turn sums stay unbounded because a drag is counted in pixels.
    input.set_axis(InputState::kDevices, a.name, a.bounded ? std::clamp(a.value, -1.0f, 1.0f) : a.value);
  }
  // Dragged pixels count for one frame only; held controls and stick readings stay until they
  // change.
  drag_x_ = drag_y_ = 0;
}

}  // namespace fd
