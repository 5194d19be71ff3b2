#pragma once
// A headless world with the interface and the on-screen controls on a 1280 x 720 screen, where one
// canvas unit is 2/3 of a pixel (so a mix-up of pixels and canvas units shows), and helpers to put
// controls on a canvas and to move fingers.
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/input/look_area.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_control_system.h"
#include "engine/draw/texture_bank.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui.h"

namespace fd::test {

// Points in window pixels.
struct Point {
  float x = 0, y = 0;
};

struct TouchRig {
  static constexpr int kWidth = 1280, kHeight = 720;
  static constexpr float kScale = 2.0f / 3.0f;  // window pixels per canvas unit

  TypeRegistry registry;
  TextureBank textures;
  std::unique_ptr<World> world;
  UiSystem* ui = nullptr;
  SceneObject* canvas = nullptr;

  TouchRig() {
    register_ui_types(registry);
    register_input_types(registry);
    world = std::make_unique<World>(registry);
    UiOptions options;
    options.screen_width = kWidth;
    options.screen_height = kHeight;
    ui = &world->add_system<UiSystem>(*world, textures, options);
    world->add_system<TouchControlSystem>();
    canvas = &world->create_object("Canvas");
    canvas->add<Canvas>();
  }

  InputState& input() { return world->input(); }

  // An element placed by its top-left corner on the canvas (or in `parent`), in canvas units.
  SceneObject& element(const std::string& name, RectF at, SceneObject* parent = nullptr) {
    SceneObject& o = world->create_object(name, (parent ? parent : canvas)->id());
    UiRect& r = o.add<UiRect>();
    r.anchor_min = r.anchor_max = r.pivot = {0, 0, 0};
    r.position = {at.x, at.y, 0};
    r.size = {at.w, at.h, 0};
    return o;
  }

  // A ring with a knob of 80 units in its middle, as the touch controls prefab has it.
  Joystick& joystick(RectF at, float radius = 100) {
    SceneObject& o = element("Joystick", at);
    o.add<Image>();
    SceneObject& knob = world->create_object("Knob", o.id());
    UiRect& r = knob.add<UiRect>();
    r.size = {80, 80, 0};
    knob.add<Image>();
    Joystick& j = o.add<Joystick>();
    j.radius = radius;
    return j;
  }

  // Over the whole screen, without a picture.
  LookArea& look_area() {
    SceneObject& o = world->create_object("LookArea", canvas->id());
    o.add<UiRect>().fill_parent();
    return o.add<LookArea>();
  }

  TouchButton& touch_button(const std::string& name, RectF at) {
    SceneObject& o = element(name, at);
    o.add<Image>();
    o.add<Button>();
    TouchButton& b = o.add<TouchButton>();
    b.button_name = name;
    return b;
  }

  // Where an element is on screen, in window pixels.
  RectF rect_of(const SceneObject& o) const { return ui->screen_rect(o.id()).value_or(RectF{-1, -1, 0, 0}); }
  Point centre_of(const SceneObject& o) const {
    RectF r = rect_of(o);
    return {r.centre_x(), r.centre_y()};
  }

  void frame() { world->frame(1.0f / 60.0f); }
  // Each writes a finger's change, then runs a frame.
  void down(int id, Point p) {
    input().touch_down(id, p.x, p.y);
    frame();
  }
  void move(int id, Point p) {
    input().touch_move(id, p.x, p.y);
    frame();
  }
  void up(int id, Point p) {
    input().touch_up(id, p.x, p.y);
    frame();
  }
};

}  // namespace fd::test
