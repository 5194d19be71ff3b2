#pragma once
// What the player is doing this frame, as the game asks for it: named axes ("Horizontal",
// "Vertical", "Mouse X", "Mouse Y"), virtual buttons ("Jump", "Sprint", "Fire1") and keyboard keys
// ("W", "LeftShift", "Escape", ...), each with pressed / held / released edges for the frame.
// Devices (and the console) write the held state at any time; begin_frame() (step 1 of the frame)
// turns it into this frame's edges, so a change shows from the next frame on.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fd {

// A finger (or the mouse's left button, id 0) on the screen, in window pixels from the top-left corner.
struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int id = 0;
  float x = 0, y = 0;
  float dx = 0, dy = 0;  // movement since the last frame
  Phase phase = Phase::Began;
};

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

  // Touches of this frame: every finger down, plus those lifted since the last frame (phase Ended).
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touch(int id) const;

  // ---- writers (devices, on-screen controls, the console) ----
  void touch_down(int id, float x, float y);
  void touch_move(int id, float x, float y);
  void touch_up(int id, float x, float y);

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

  struct Finger {
    float x = 0, y = 0;
    bool down = false;      // as last written
    bool began = false;     // went down since the last frame
    bool ended = false;     // went up since the last frame
    bool release_next_frame = false;  // went up before its press was reported
    float last_x = 0, last_y = 0;
  };
  std::unordered_map<int, Finger> fingers_;
  std::vector<Touch> touches_;
  std::unordered_map<std::string, float> axes_next_, axes_;
  std::unordered_map<std::string, Edge> buttons_, keys_;
};

}  // namespace fd
