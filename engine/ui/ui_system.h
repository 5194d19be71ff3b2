#pragma once
// The user interface's part in the frame. At the start of the update step it lays out the canvases
// and routes this frame's touches (the mouse's left button is touch 0): a press goes to the top-most
// touch target under it; a release over the same control it pressed clicks a button; a press on a
// slider drags it until release. It is also the overlay source the renderer asks for the interface's
// triangles each frame. It works headless: layout and hit testing use the screen size it was last
// given (1280 x 720 until the renderer or the window says otherwise).
//
// For the on-screen controls (joystick, camera-turning area): a touch that began over any touch
// target of the interface belongs to the interface until it ends; ask touch_taken_by_ui(id).
// For the console's tap: tap_point(target) gives the window point at the centre of an element and
// checks that something interactable takes a touch there.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/status.h"
#include "engine/scene/world.h"
#include "engine/ui/font_library.h"
#include "engine/ui/picture_library.h"
#include "engine/draw/ui_draw_list.h"
#include "engine/ui/ui_layout.h"

namespace fd {

struct UiOptions {
  std::string picture_dir;  // where <name>.png pictures are (assets/pictures); empty: built-in ones only
  std::string font_dir;     // the game's own fonts (assets/fonts), if any; DejaVu comes from the system
  int screen_width = 1280, screen_height = 720;
  // Searched after picture_dir: the pictures drawn at build time into the build tree.
  std::string generated_picture_dir;
};

// Where the console's tap presses, or why it cannot.
struct UiTapPoint {
  Status status;
  float x = 0, y = 0;  // window pixels
  ObjectId control;    // what a touch there reaches
};

class UiSystem : public System, public OverlaySource {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::Ui;
  UiSystem(World& world, TextureBank& textures, UiOptions options = {});

  // The window size in pixels that layout and hit testing use.
  void set_screen_size(int width, int height);
  int screen_width() const { return width_; }
  int screen_height() const { return height_; }

  void update(World& world) override;
  void scene_unloaded(World& world) override;
  // Appends the interface's triangles for a window of that size (and takes that as the screen size).
  void build_overlay(int window_width, int window_height, UiDrawList& out) override;

  // ---- queries, always of the objects as they are now ----
  UiLayout layout() const;
  UiHit hit_test(float x, float y) const;
  // The element's rect in window pixels; nullopt if it is not on screen.
  std::optional<RectF> screen_rect(ObjectId id) const;
  // The centre of the element, and what a touch there reaches; an error status if nothing
  // interactable would take it (naming what is in the way, if anything).
  UiTapPoint tap_point(ObjectId target) const;
  // Whether that touch began over the interface (it then is the interface's until it ends). A touch
  // that begins this frame is answered by hit testing its position, even before this frame's update.
  bool touch_taken_by_ui(int touch_id) const;
  // Whether a touch that pressed the control is held over it.
  bool is_pressed(ObjectId control) const;
  // The button whose bindings ran last (the one just pressed), for operations that ask which of
  // several buttons bound to them called; null before the first click and after a scene unloads.
  ObjectId current_selection() const { return selection_; }
  void set_current_selection(ObjectId control) { selection_ = control; }

  PictureLibrary& pictures() { return pictures_; }
  FontLibrary& fonts() { return fonts_; }

 private:
  struct Press {
    int touch = 0;
    ObjectId control;
    bool over = true;  // the touch is over the control it pressed
  };
  // Each returns whether it called bindings (the layout may then be out of date).
  bool touch_began(const UiLayout& layout, const Touch& t);
  bool touch_held(const UiLayout& layout, const Touch& t);
  bool touch_ended(const UiLayout& layout, const Touch& t);
  Press* find_press(int touch);
  static bool drag(const UiNode& slider_node, float x, float y);

  World& world_;
  PictureLibrary pictures_;
  FontLibrary fonts_;
  int width_, height_;
  std::vector<Press> presses_;
  std::unordered_map<int, bool> taken_;  // touches seen beginning: over the interface or not
  ObjectId selection_;
};

}  // namespace fd
