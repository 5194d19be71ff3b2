/*
 * Keeps two layers of input: what the writers last set, and the snapshot the queries read for a
 * frame. Writers touch only the pending layer (holders per button or key, a value per source for
 * each axis, the fingers), and begin_frame() folds it into the snapshot. Nothing written shows in
 * axis(), the button and key queries or touches() before that call, while next_touches() previews
 * the fingers without consuming anything.
 */
#include "engine/scene/input_state.h"

#include <algorithm>
#include <cmath>

namespace fd {

namespace {

constexpr std::string_view kKeyNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "F1",
    "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Space", "Return", "Escape",
    "Backspace", "Tab", "Up", "Down", "Left", "Right", "LeftShift", "RightShift", "LeftCtrl",
    "RightCtrl", "LeftAlt", "RightAlt",
};

}  // namespace

std::span<const std::string_view> InputState::key_names() { return kKeyNames; }

bool InputState::is_key_name(std::string_view name) {
  return std::find(std::begin(kKeyNames), std::end(kKeyNames), name) != std::end(kKeyNames);
}

float InputState::axis(std::string_view name) const {
  if (held_back_) return 0.0f;
  auto it = axes_.find(std::string(name));
  return it == axes_.end() ? 0.0f : it->second;
}

bool InputState::held(const Edges& m, std::string_view name) {
  auto it = m.find(std::string(name));
  return it != m.end() && it->second.now;
}

// A name never written has no entry and so no edge. Otherwise the edge is the difference between
// the last two snapshots, which stays the same for the whole frame.
bool InputState::edge(const Edges& m, std::string_view name, bool down) {
  auto it = m.find(std::string(name));
  if (it == m.end()) return false;
  return down ? (it->second.now && !it->second.before) : (!it->second.now && it->second.before);
}

std::vector<std::string> InputState::keys_went_down() const {
  std::vector<std::string> out;
  if (held_back_) return out;
  for (const auto& [name, e] : keys_) {
    if (e.now && !e.before) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void InputState::set_axis(InputSourceId source, std::string_view name, float value) {
  // NaN is tested first because std::clamp would pass it through: each of its comparisons with NaN
  // is false.
  value = std::isnan(value) ? 0.0f : std::clamp(value, -kMaxAxis, kMaxAxis);
  auto& values = axes_next_[std::string(name)];
  for (auto& [s, v] : values) {
    if (s == source) {
      v = value;
      return;
    }
  }
  values.emplace_back(source, value);
}

void InputState::write(Edges& m, InputSourceId source, std::string_view name, bool down) {
  Edge& e = m[std::string(name)];
  auto it = std::find(e.holders.begin(), e.holders.end(), source);
  if (down && it == e.holders.end()) {
    // Only the first holder counts as a press. A second source joining a held button adds itself
    // to the holders but makes no new edge.
    if (e.holders.empty()) e.pressed_between = true;
    e.holders.push_back(source);
  } else if (!down && it != e.holders.end()) {
    e.holders.erase(it);
  }
}

void InputState::set_button(InputSourceId source, std::string_view name, bool down) {
  write(buttons_, source, name, down);
}
void InputState::set_key(InputSourceId source, std::string_view name, bool down) { write(keys_, source, name, down); }

// Only the holders go; pressed_between stays, so a press made and dropped between two frames is
// still reported.
void InputState::release_source(InputSourceId source) {
  for (auto& [name, values] : axes_next_) {
    std::erase_if(values, [source](const auto& sv) { return sv.first == source; });
  }
  for (auto* m : {&buttons_, &keys_}) {
    for (auto& [name, e] : *m) std::erase(e.holders, source);
  }
}

const Touch* InputState::touch(int id) const {
  for (const Touch& t : touches_) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

void InputState::touch_down(int id, float x, float y) {
  Finger& f = fingers_[id];
  if (!f.down) {
    // The movement origin starts at the press point, so a new finger does not report a jump from
    // elsewhere. A repeated down for a finger already down only moves it.
    f.began = true;
    f.last_x = x;
    f.last_y = y;
  }
  f.down = true;
  f.x = x;
  f.y = y;
}

void InputState::touch_move(int id, float x, float y) {
  auto it = fingers_.find(id);
  if (it == fingers_.end() || !it->second.down) return;
  it->second.x = x;
  it->second.y = y;
}

void InputState::touch_up(int id, float x, float y) {
  auto it = fingers_.find(id);
  if (it == fingers_.end() || !it->second.down) return;
  Finger& f = it->second;
  f.down = false;
  f.x = x;
  f.y = y;
  // A press and release between two frames must still reach the game as a press, then a release.
  if (f.began) f.release_next_frame = true;
  else f.ended = true;
}

std::vector<Touch> InputState::next_touches() const {
  std::vector<Touch> out;
  out.reserve(fingers_.size());
  for (const auto& [id, f] : fingers_) {
    Touch t;
    t.id = id;
    t.x = f.x;
    t.y = f.y;
    t.dx = f.x - f.last_x;
    t.dy = f.y - f.last_y;
    // Began wins over everything else, so a finger that landed and slid before the frame reports
    // Began with its dx and dy already filled in.
    if (f.began) t.phase = Touch::Phase::Began;
    else if (f.ended) t.phase = Touch::Phase::Ended;
    else t.phase = (t.dx != 0 || t.dy != 0) ? Touch::Phase::Moved : Touch::Phase::Stationary;
    out.push_back(t);
  }
  return out;
}

void InputState::begin_frame(bool held_back) {
  held_back_ = held_back;
  // This must run before the loop below, which resets the origins and flags the phases and
  // movement are worked out from.
  touches_ = next_touches();
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Finger& f = it->second;
    f.last_x = f.x;
    f.last_y = f.y;
    if (f.began) {
      f.began = false;
      // A tap between frames takes two calls: the first reports Began and turns the delayed
      // release into ended, the second reports Ended and then erases the finger.
      if (f.release_next_frame) {
        f.release_next_frame = false;
        f.ended = true;
      }
      ++it;
    } else if (f.ended) {
      it = fingers_.erase(it);
    } else {
      ++it;
    }
  }
  axes_.clear();
  for (const auto& [name, values] : axes_next_) {
    float best = 0;
    for (const auto& [source, v] : values) {
      // The comparison is strict, so on a tie the source that wrote the axis first wins: 1
      // followed by -1 reads 1.
      if (std::fabs(v) > std::fabs(best)) best = v;
    }
    axes_[name] = best;
  }
  for (auto* m : {&buttons_, &keys_}) {
    for (auto& [name, e] : *m) {
      // The old state is saved before it is overwritten. For a tap with no holders left, the first
      // frame gives now true and before false, the next now false and before true. If the button
      // already showed as held, a quick extra press is not stretched and now follows the holders
      // alone.
      e.before = e.now;
      // A press released before this frame shows now; its release shows in the next frame.
      e.now = !e.holders.empty() || (e.pressed_between && !e.before);
      e.pressed_between = false;
    }
  }
}

}  // namespace fd
