#pragma once
// What the player is doing this frame, as the game asks for it: named axes ("Horizontal",
// "Vertical", "Mouse X", "Mouse Y"), virtual buttons ("Jump", "Sprint", "Fire1") and keyboard keys
// ("W", "LeftShift", "Escape", ...), each with pressed / held / released edges for the frame.
// Devices (and the console) write the held state at any time; begin_frame() (step 1 of the frame)
// turns it into this frame's edges, so a change shows from the next frame on.
//
// Several sources write the same names: the keyboard and a pad both hold "Jump", the arrow keys and
// the on-screen joystick both drive "Horizontal". Each source's writes are kept apart, so one source
// letting go never cancels another: an axis reads as the value of largest magnitude among its
// sources, a button or key is held while any source holds it. The writers without a source argument
// write as kConsole.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

// Who wrote a value. kConsole and kDevices are fixed; on-screen controls take one each (add_source).
using InputSourceId = uint32_t;

class InputState {
 public:
  static constexpr InputSourceId kConsole = 0;
  static constexpr InputSourceId kDevices = 1;
  // Every axis value is held within this (NaN reads 0), whoever writes it: a turning axis is
  // multiplied into headings every frame, and a wild value (1e38 from a broken driver or a script)
  // would otherwise overflow to infinity and leave the transforms NaN for good. A 10,000-pixel drag
  // in one frame reads 1000, so no real input reaches it.
  static constexpr float kMaxAxis = 1000.0f;

  // The keyboard's key names, as the platform layer writes them ("A".."Z", "0".."9", "F1".."F12",
  // "Space", "LeftShift", ...). The console refuses any other.
  static std::span<const std::string_view> key_names();
  static bool is_key_name(std::string_view name);

  // ---- queries for the current frame ----
  // While held back (a page of another app covers the game) every axis reads 0 and every button and
  // key as up, with no edges; the devices' writes are still followed, so a key held through the
  // cover gives no press when it lifts.
  float axis(std::string_view name) const;
  bool button(std::string_view name) const { return !held_back_ && held(buttons_, name); }
  bool button_went_down(std::string_view name) const { return !held_back_ && edge(buttons_, name, true); }
  bool button_went_up(std::string_view name) const { return !held_back_ && edge(buttons_, name, false); }
  bool key(std::string_view name) const { return !held_back_ && held(keys_, name); }
  bool key_went_down(std::string_view name) const { return !held_back_ && edge(keys_, name, true); }
  bool key_went_up(std::string_view name) const { return !held_back_ && edge(keys_, name, false); }
  bool held_back() const { return held_back_; }
  // Every key that went down this frame, by name in alphabetical order (a settings panel waiting for
  // the player's new key); none while held back.
  std::vector<std::string> keys_went_down() const;

  // Touches of this frame: every finger down, plus those lifted since the last frame (phase Ended).
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* touch(int id) const;
  // The touches the next begin_frame() will report, from the fingers as written so far. On-screen
  // controls read these in step 1, before the frame is made, so that what a finger does reaches the
  // game's axes and buttons in the same frame.
  std::vector<Touch> next_touches() const;

  // ---- writers (devices, on-screen controls, the console) ----
  void touch_down(int id, float x, float y);
  void touch_move(int id, float x, float y);
  void touch_up(int id, float x, float y);

  void set_axis(std::string_view name, float value) { set_axis(kConsole, name, value); }
  void set_button(std::string_view name, bool down) { set_button(kConsole, name, down); }
  void set_key(std::string_view name, bool down) { set_key(kConsole, name, down); }

  // A press and a release written between two frames still reach the game as a press in one frame
  // and a release in the next, as touches do.
  void set_axis(InputSourceId source, std::string_view name, float value);
  void set_button(InputSourceId source, std::string_view name, bool down);
  void set_key(InputSourceId source, std::string_view name, bool down);

  // A fresh source id for a writer of its own (an on-screen joystick, a button).
  InputSourceId add_source() { return next_source_++; }
  // Drops every axis, button and key the source holds (a control that goes away while held).
  void release_source(InputSourceId source);

  // Turns the writes so far into this frame's state; held_back as above, for this frame.
  void begin_frame(bool held_back = false);

 private:
  struct Edge {
    std::vector<InputSourceId> holders;  // as last written; held while not empty
    bool pressed_between = false;  // a press was written since the last frame
    bool now = false;     // this frame
    bool before = false;  // last frame
  };
  using Edges = std::unordered_map<std::string, Edge>;
  static bool held(const Edges& m, std::string_view name);
  static bool edge(const Edges& m, std::string_view name, bool down);
  static void write(Edges& m, InputSourceId source, std::string_view name, bool down);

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
  // Per axis, the value each source last wrote, in the order the sources first wrote it.
  std::unordered_map<std::string, std::vector<std::pair<InputSourceId, float>>> axes_next_;
  std::unordered_map<std::string, float> axes_;
  Edges buttons_, keys_;
  InputSourceId next_source_ = kDevices + 1;
  bool held_back_ = false;
};

}  // namespace fd
