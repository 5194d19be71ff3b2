/*
 * Buffers axes, buttons and keys so that writes reach the queries only after begin_frame(). A name
 * never written reads as zero or released.
 */
#include "engine/input/input_state.h"

namespace fd {

float InputState::axis(std::string_view name) const {
  auto it = axes_.find(std::string(name));
  return it == axes_.end() ? 0.0f : it->second;
}

bool InputState::held(const std::unordered_map<std::string, Edge>& m, std::string_view name) {
  auto it = m.find(std::string(name));
  return it != m.end() && it->second.now;
}

bool InputState::edge(const std::unordered_map<std::string, Edge>& m, std::string_view name, bool down) {
  auto it = m.find(std::string(name));
  if (it == m.end()) return false;
  return down ? (it->second.now && !it->second.before) : (!it->second.now && it->second.before);
}

void InputState::set_axis(std::string_view name, float value) { axes_next_[std::string(name)] = value; }
void InputState::set_button(std::string_view name, bool down) { buttons_[std::string(name)].next = down; }
void InputState::set_key(std::string_view name, bool down) { keys_[std::string(name)].next = down; }

void InputState::begin_frame() {
  // Copied rather than moved, so an axis holds its value until it is written again.
  axes_ = axes_next_;
  for (auto* m : {&buttons_, &keys_}) {
    for (auto& [name, e] : *m) {
      // The old state must be saved before it is overwritten, or no edge would ever show.
      e.before = e.now;
      e.now = e.next;
    }
  }
}

}  // namespace fd
