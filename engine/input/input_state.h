#pragma once
// What the player is doing this frame, as the game asks for it: named axes ("Horizontal",
// "Vertical", "Mouse X", "Mouse Y"), virtual buttons ("Jump", "Sprint", "Fire1") and keyboard keys
// ("W", "LeftShift", "Escape", ...), each with pressed / held / released edges for the frame.
// Devices (and the console) write the held state at any time; begin_frame() (step 1 of the frame)
// turns it into this frame's edges, so a change shows from the next frame on.
#include <string>
#include <string_view>
#include <unordered_map>

namespace fd {

class InputState {
 public:
  // ---- queries for the current frame ----
  float axis(std::string_view name) const;
  bool button(std::string_view name) const { return held(buttons_, name); }
  bool button_down(std::string_view name) const { return edge(buttons_, name, true); }
  bool button_up(std::string_view name) const { return edge(buttons_, name, false); }
  bool key(std::string_view name) const { return held(keys_, name); }
  bool key_down(std::string_view name) const { return edge(keys_, name, true); }
  bool key_up(std::string_view name) const { return edge(keys_, name, false); }

  // ---- writers (devices, on-screen controls, the console) ----
  void set_axis(std::string_view name, float value);
  void set_button(std::string_view name, bool down);
  void set_key(std::string_view name, bool down);

  void begin_frame();

 private:
  struct Edge {
    bool next = false;  // as last written
    bool now = false;   // this frame
    bool before = false;  // last frame
  };
  static bool held(const std::unordered_map<std::string, Edge>& m, std::string_view name);
  static bool edge(const std::unordered_map<std::string, Edge>& m, std::string_view name, bool down);

  std::unordered_map<std::string, float> axes_next_, axes_;
  std::unordered_map<std::string, Edge> buttons_, keys_;
};

}  // namespace fd
