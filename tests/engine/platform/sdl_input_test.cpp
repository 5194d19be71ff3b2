// SDL's events through the bindings table into the input state, without a window or SDL_Init.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/input_state.h"
#include "engine/platform/sdl_input.h"

namespace fd {
namespace {

// Keys are told apart by scancode, the place on the keyboard, so the keycode stays zero. SDL sends
// a repeat as another key-down with this flag set.
SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The source id stays 0 here, which marks a real mouse and not one SDL made up from a touch.
SDL_Event mouse_button(Uint8 button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// x and y are the place in the window, xrel and yrel the move since the last event, and buttons
// the mask of those held during it.
SDL_Event motion(int x, int y, int xrel, int yrel, Uint32 buttons) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  e.motion.state = buttons;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The default
// device is an ordinary touch screen, distinct from the id SDL uses for touches made from the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event pad_button(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = Uint8(button);
  return e;
}

// Axis values run from -32768 to 32767, and a stick pushed forward gives negative y.
SDL_Event pad_axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = Uint8(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event pad_removed(SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = pad;
  return e;
}

// Feeds events, then runs a frame's input step as the world does.
struct Rig {
  // The window size turns finger fractions into pixels until a resize event replaces it.
  SdlInput devices{800, 600};
  InputState input;
  void send(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) devices.handle(e, input);
  }
  // Flushing comes first so that what the events gathered counts in the frame that begin_frame
  // opens. A second call without events is a frame in which nothing new happened.
  void frame() {
    devices.flush(input);
    input.begin_frame();
  }
};

struct MappingCase {
  const char* what;
  std::vector<SDL_Event> events;
  std::map<std::string, float> axes;  // unlisted axes read 0
  std::vector<std::string> buttons;   // exactly these of Jump, Sprint, Fire1 are held
  std::vector<std::string> keys;      // these keys are held; Escape only if listed
};

TEST(SdlInput, EachControlDrivesTheAxesButtonsAndKeysOfTheTable) {
  const Sint16 half = 16384, full = 32767;
  const std::vector<MappingCase> cases = {
      {"W", {key(SDL_SCANCODE_W, true)}, {{"Vertical", 1}}, {}, {"W"}},
      {"Up arrow", {key(SDL_SCANCODE_UP, true)}, {{"Vertical", 1}}, {}, {"Up"}},
      {"S", {key(SDL_SCANCODE_S, true)}, {{"Vertical", -1}}, {}, {"S"}},
      {"Down arrow", {key(SDL_SCANCODE_DOWN, true)}, {{"Vertical", -1}}, {}, {"Down"}},
      {"A", {key(SDL_SCANCODE_A, true)}, {{"Horizontal", -1}}, {}, {"A"}},
      {"Left arrow", {key(SDL_SCANCODE_LEFT, true)}, {{"Horizontal", -1}}, {}, {"Left"}},
      {"D", {key(SDL_SCANCODE_D, true)}, {{"Horizontal", 1}}, {}, {"D"}},
      {"Right arrow", {key(SDL_SCANCODE_RIGHT, true)}, {{"Horizontal", 1}}, {}, {"Right"}},
      {"W and S cancel", {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_S, true)}, {}, {}, {"W", "S"}},
      {"W and Up do not add past 1", {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_UP, true)}, {{"Vertical", 1}}, {}, {}},
      {"W, Up and S", {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_UP, true), key(SDL_SCANCODE_S, true)},
       {{"Vertical", 1}}, {}, {}},
      {"Space", {key(SDL_SCANCODE_SPACE, true)}, {}, {"Jump"}, {"Space"}},
      {"Left Shift", {key(SDL_SCANCODE_LSHIFT, true)}, {}, {"Sprint"}, {"LeftShift"}},
      {"Left Ctrl", {key(SDL_SCANCODE_LCTRL, true)}, {}, {"Fire1"}, {"LeftCtrl"}},
      {"Escape", {key(SDL_SCANCODE_ESCAPE, true)}, {}, {}, {"Escape"}},
      {"letters and digits", {key(SDL_SCANCODE_L, true), key(SDL_SCANCODE_T, true), key(SDL_SCANCODE_0, true),
                              key(SDL_SCANCODE_5, true)},
       {}, {}, {"L", "T", "0", "5"}},
      {"pad A", {pad_button(3, SDL_CONTROLLER_BUTTON_A, true)}, {}, {"Jump"}, {}},
      {"pad X", {pad_button(3, SDL_CONTROLLER_BUTTON_X, true)}, {}, {"Sprint"}, {}},
      {"pad B", {pad_button(3, SDL_CONTROLLER_BUTTON_B, true)}, {}, {}, {"Escape"}},
      {"pad d-pad up", {pad_button(3, SDL_CONTROLLER_BUTTON_DPAD_UP, true)}, {{"Vertical", 1}}, {}, {}},
      {"left stick half right", {pad_axis(3, SDL_CONTROLLER_AXIS_LEFTX, half)},
       {{"Horizontal", (0.5f - 0.2f) / 0.8f}}, {}, {}},
      {"left stick pushed forward", {pad_axis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768)}, {{"Vertical", 1}}, {}, {}},
      {"left stick resting off centre", {pad_axis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000),
                                         pad_axis(3, SDL_CONTROLLER_AXIS_LEFTY, -3000)},
       {}, {}, {}},
      {"right stick", {pad_axis(3, SDL_CONTROLLER_AXIS_RIGHTX, full)}, {{"Mouse X", 1}}, {}, {}},
      {"right stick pulled back", {pad_axis(3, SDL_CONTROLLER_AXIS_RIGHTY, full)}, {{"Mouse Y", -1}}, {}, {}},
      // The left button is a finger on the screen only (touch 0, below).
      {"left mouse button", {mouse_button(SDL_BUTTON_LEFT, true, 5, 5)}, {}, {}, {}},
      {"right mouse button", {mouse_button(SDL_BUTTON_RIGHT, true, 5, 5)}, {}, {}, {}},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh rig for each row keeps held controls from leaking into the next.
    Rig rig;
    rig.send(c.events);
    rig.frame();
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) {
      // An axis the row does not list must read 0, so a control that also drives a wrong axis is
      // caught.
      auto it = c.axes.find(axis);
      EXPECT_NEAR(rig.input.axis(axis), it == c.axes.end() ? 0.0f : it->second, 1e-4) << axis;
    }
    for (const char* button : {"Jump", "Sprint", "Fire1"}) {
      bool listed = std::find(c.buttons.begin(), c.buttons.end(), button) != c.buttons.end();
      EXPECT_EQ(rig.input.button(button), listed) << button;
    }
    // Only listed keys are checked, so a row that leaves its keys out, such as W and Up, claims
    // nothing about them.
    for (const std::string& k : c.keys) EXPECT_TRUE(rig.input.key(k)) << k;
    // Escape is checked in both directions because a pad button drives it too.
    bool escape = std::find(c.keys.begin(), c.keys.end(), "Escape") != c.keys.end();
    EXPECT_EQ(rig.input.key("Escape"), escape);
  }
}

// The console refuses key names the input state does not know, so the two lists must not drift apart.
TEST(SdlInput, TheKeysTheKeyboardNamesAreExactlyTheKnownKeyNames) {
  // Collects the names that all scancodes map to and compares them both ways: each name must be
  // known to the input state, and each known name must be reached by some key.
  std::set<std::string> named;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    DeviceEvent d = map_event(key(SDL_Scancode(code), true), 800, 600);
    // Scancodes without a name map to another kind of event and are passed over.
    if (d.kind != DeviceEvent::Kind::Control) continue;
    EXPECT_TRUE(InputState::is_key_name(d.control)) << d.control;
    named.insert(d.control);
  }
  // The set holds std::string and its default comparison does not accept a string_view, hence the
  // conversion.
  for (std::string_view name : InputState::key_names()) EXPECT_TRUE(named.count(std::string(name))) << name;
}

// Jump is held while either Space or the pad's A is down: the second press gives no new edge, and
// only the last release gives the up edge.
TEST(SdlInput, KeysAndPadButtonsHaveEdgesAndShareTheButtonsTheyDrive) {
  Rig rig;
  rig.send({key(SDL_SCANCODE_SPACE, true)});
  rig.frame();
  EXPECT_TRUE(rig.input.button_went_down("Jump"));
  EXPECT_TRUE(rig.input.key_went_down("Space"));
  rig.send({pad_button(0, SDL_CONTROLLER_BUTTON_A, true)});
  rig.frame();
  EXPECT_TRUE(rig.input.button("Jump"));
  EXPECT_FALSE(rig.input.button_went_down("Jump"));  // still the same press
  rig.send({key(SDL_SCANCODE_SPACE, false)});
  rig.frame();
  EXPECT_TRUE(rig.input.button("Jump"));  // the pad holds it
  EXPECT_TRUE(rig.input.key_went_up("Space"));
  rig.send({pad_button(0, SDL_CONTROLLER_BUTTON_A, false)});
  rig.frame();
  EXPECT_TRUE(rig.input.button_went_up("Jump"));

  // A key repeat after the release is not a new press.
  rig.send({key(SDL_SCANCODE_SPACE, true, true)});
  rig.frame();
  EXPECT_FALSE(rig.input.button("Jump"));

  // Pressed and released between two frames: a press, then a release.
  rig.send({pad_button(0, SDL_CONTROLLER_BUTTON_B, true), pad_button(0, SDL_CONTROLLER_BUTTON_B, false)});
  // Both events arrive before one frame, yet the press shows in this frame and the release in the
  // next. If only the final state counted, a quick tap would be lost.
  rig.frame();
  EXPECT_TRUE(rig.input.key_went_down("Escape"));
  rig.frame();
  EXPECT_TRUE(rig.input.key_went_up("Escape"));
}

TEST(SdlInput, APadThatGoesAwayLetsGoOfEverythingItHeld) {
  Rig rig;
  rig.send({pad_button(3, SDL_CONTROLLER_BUTTON_A, true), pad_axis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767),
            pad_button(4, SDL_CONTROLLER_BUTTON_X, true)});
  rig.frame();
  ASSERT_TRUE(rig.input.button("Jump"));
  ASSERT_EQ(rig.input.axis("Horizontal"), 1.0f);
  // No button-up or centred axis is sent first; the removal alone has to release what pad 3 held,
  // and nothing of pad 4's.
  rig.send({pad_removed(3)});
  rig.frame();
  EXPECT_TRUE(rig.input.button_went_up("Jump"));
  EXPECT_EQ(rig.input.axis("Horizontal"), 0.0f);
  EXPECT_TRUE(rig.input.button("Sprint"));  // the other pad is still there
}

TEST(SdlInput, TheLeftMouseButtonIsTouchZeroAndOnlyRightButtonDragsTurn) {
  Rig rig;
  rig.send({motion(50, 50, 30, 0, 0)});  // moving without a button held neither drags nor turns
  rig.frame();
  EXPECT_EQ(rig.input.axis("Mouse X"), 0.0f);
  EXPECT_TRUE(rig.input.touches().empty());

  rig.send({mouse_button(SDL_BUTTON_LEFT, true, 100, 200)});
  rig.frame();
  ASSERT_NE(rig.input.touch(0), nullptr);
  EXPECT_EQ(rig.input.touch(0)->phase, Touch::Phase::Began);
  EXPECT_EQ(rig.input.touch(0)->x, 100);
  EXPECT_EQ(rig.input.touch(0)->y, 200);

  // A left drag moves the touch (the on-screen controls decide what it does), and turns nothing.
  rig.send({motion(110, 195, 10, -5, SDL_BUTTON_LMASK), motion(120, 190, 10, -5, SDL_BUTTON_LMASK)});
  rig.frame();
  EXPECT_EQ(rig.input.touch(0)->phase, Touch::Phase::Moved);
  // Moves within a frame add up: two events of 10 pixels give 20.
  EXPECT_EQ(rig.input.touch(0)->dx, 20);
  EXPECT_EQ(rig.input.axis("Mouse X"), 0.0f);
  EXPECT_EQ(rig.input.axis("Mouse Y"), 0.0f);

  rig.send({mouse_button(SDL_BUTTON_LEFT, false, 120, 190)});
  rig.frame();
  EXPECT_EQ(rig.input.touch(0)->phase, Touch::Phase::Ended);
  // One more frame lets the ended touch drop out, so the list can be empty when it is checked
  // below.
  rig.frame();

  // The right button turns, for the frame it moved in, without touching the screen.
  rig.send({mouse_button(SDL_BUTTON_RIGHT, true, 120, 190), motion(130, 185, 10, -5, SDL_BUTTON_RMASK),
            motion(140, 180, 10, -5, SDL_BUTTON_RMASK)});
  rig.frame();
  // The mouse turns by 0.1 per pixel. The vertical sign is flipped because window y grows
  // downwards: two moves of -5 give +1.
  EXPECT_NEAR(rig.input.axis("Mouse X"), 2.0f, 1e-5);  // 20 pixels right
  EXPECT_NEAR(rig.input.axis("Mouse Y"), 1.0f, 1e-5);  // 10 pixels up
  EXPECT_TRUE(rig.input.touches().empty());
  rig.frame();  // no motion this frame
  EXPECT_EQ(rig.input.axis("Mouse X"), 0.0f);

  // Both held: the touch moves and the camera turns.
  rig.send({mouse_button(SDL_BUTTON_LEFT, true, 140, 180),
            motion(110, 180, -30, 0, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)});
  rig.frame();
  // 30 pixels left give -3; unlike a stick, the mouse is not limited to 1.
  EXPECT_NEAR(rig.input.axis("Mouse X"), -3.0f, 1e-5);
  ASSERT_NE(rig.input.touch(0), nullptr);
  EXPECT_EQ(rig.input.touch(0)->x, 110);
}

// Fingers get small ids from 1 in the order they land, whatever ids SDL gives them. In the 800 by
// 600 window, 0.25 and 0.5 become 200 and 300.
TEST(SdlInput, FingersAreTouchesOfTheirOwnInWindowPixels) {
  Rig rig;
  rig.send({finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 42, 1.0f, 0.0f)});
  rig.frame();
  ASSERT_EQ(rig.input.touches().size(), 2u);
  ASSERT_NE(rig.input.touch(1), nullptr);
  ASSERT_NE(rig.input.touch(2), nullptr);
  EXPECT_EQ(rig.input.touch(1)->x, 200);
  EXPECT_EQ(rig.input.touch(1)->y, 300);
  EXPECT_EQ(rig.input.touch(2)->x, 800);
  EXPECT_EQ(rig.input.touch(0), nullptr);  // the mouse's id is never a finger's

  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.data1 = 1000;
  resized.window.data2 = 500;
  // The resize comes first in the batch, so the move after it is already scaled by the new size:
  // 0.5 of 1000 and of 500 gives 500 and 250.
  rig.send({resized, finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f), finger(SDL_FINGERUP, 42, 1.0f, 0.0f)});
  rig.frame();
  EXPECT_EQ(rig.input.touch(1)->phase, Touch::Phase::Moved);
  EXPECT_EQ(rig.input.touch(1)->x, 500);
  EXPECT_EQ(rig.input.touch(1)->y, 250);
  EXPECT_EQ(rig.input.touch(2)->phase, Touch::Phase::Ended);

  // Id 1 is still held by the finger that moved, so 2 is the lowest one free.
  rig.send({finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f)});  // a new finger takes the freed id
  rig.frame();
  ASSERT_NE(rig.input.touch(2), nullptr);
  EXPECT_EQ(rig.input.touch(2)->phase, Touch::Phase::Began);
}

// SDL can send a mouse event for a touch and a touch for a mouse event, each marked by a special
// source id. Both kinds must be dropped, or one press would show up as two touches.
TEST(SdlInput, EventsSynthesisedBetweenMouseAndTouchAreNotCountedTwice) {
  Rig rig;
  SDL_Event fake_mouse = mouse_button(SDL_BUTTON_LEFT, true, 10, 10);
  fake_mouse.button.which = SDL_TOUCH_MOUSEID;
  rig.send({fake_mouse, finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
  rig.frame();
  EXPECT_TRUE(rig.input.touches().empty());
}

}  // namespace
}  // namespace fd

namespace fd {
namespace {

// The player's own keys replace the table's for moving, jumping, sprinting and using; the back
// action's key also reads as "Escape"; arrows and the pad keep theirs.
TEST(SdlInput, ThePlayersKeysTakeOverTheActionsTheyWereGiven) {
  Rig rig;
  // Only three actions are given new keys here; the other entries keep their defaults.
  PlayerSettings s;
  s.keys[size_t(KeyAction::Jump)] = "J";
  s.keys[size_t(KeyAction::Forward)] = "I";
  s.keys[size_t(KeyAction::Pause)] = "Q";
  rig.devices.set_keys(s, rig.input);

  rig.send({key(SDL_SCANCODE_J, true), key(SDL_SCANCODE_I, true), key(SDL_SCANCODE_Q, true)});
  rig.frame();
  EXPECT_TRUE(rig.input.button_went_down("Jump"));
  EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), 1.0f);
  EXPECT_TRUE(rig.input.key_went_down("Escape"));
  EXPECT_TRUE(rig.input.key_went_down("Q"));  // a key is still its own key as well
  // Everything is let go before the old keys are tried, so a result below cannot come from a key
  // still held.
  rig.send({key(SDL_SCANCODE_J, false), key(SDL_SCANCODE_I, false), key(SDL_SCANCODE_Q, false)});
  rig.frame();

  // The old keys no longer do those jobs; the arrows and the pad still do.
  rig.send({key(SDL_SCANCODE_SPACE, true), key(SDL_SCANCODE_W, true)});
  rig.frame();
  EXPECT_FALSE(rig.input.button("Jump"));
  // W was replaced by I, so holding it no longer moves the axis, while Up below still does.
  EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), 0.0f);
  rig.send({key(SDL_SCANCODE_UP, true), pad_button(0, SDL_CONTROLLER_BUTTON_A, true)});
  rig.frame();
  EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), 1.0f);
  EXPECT_TRUE(rig.input.button("Jump"));
}

// Shift stays physically down and sends no release. After the change it no longer drives Sprint,
// so without letting go at that moment the button would be stuck on.
TEST(SdlInput, ControlsHeldWhenTheKeysChangeAreLetGo) {
  Rig rig;
  rig.send({key(SDL_SCANCODE_LSHIFT, true)});
  rig.frame();
  ASSERT_TRUE(rig.input.button("Sprint"));
  PlayerSettings s;
  s.keys[size_t(KeyAction::Sprint)] = "K";
  // The input state is passed in so that the held controls can be released there; the next frame
  // then reports an ordinary up edge.
  rig.devices.set_keys(s, rig.input);
  rig.frame();
  EXPECT_FALSE(rig.input.button("Sprint"));
  EXPECT_TRUE(rig.input.button_went_up("Sprint"));
}

}  // namespace
}  // namespace fd
