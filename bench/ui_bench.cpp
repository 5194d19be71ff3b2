/*
 * Builds one canvas of interface objects and times how long the processor needs per frame to step
 * them and turn them into triangles. The tree is panels under the canvas and buttons under each
 * panel, topped up with icons until the count is exactly 500. A finger goes down once before the
 * frames begin, and each frame then moves it, steps the world and rebuilds the draw list. The
 * clock covers only the frames after the warm-up.
 */
#include "bench/ui_bench.h"

#include <chrono>
#include <string>

#include "engine/draw/texture_bank.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/draw/ui_draw_list.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui.h"

namespace fd::bench {

UiFigures run_ui_bench(int frames) {
  constexpr int kPanels = 25;  // each: a panel image, a title label, 6 buttons with a label each, a fill
  TypeRegistry types;
  register_ui_types(types);
  World world(types);
  TextureBank bank;
  auto& ui = world.add_system<UiSystem>(world, bank);
  SceneObject& canvas = world.create_object("Canvas");
  canvas.add<Canvas>();
  int elements = 0;
  auto rect = [](SceneObject& o, float x, float y, float w, float h) {
    UiRect& r = o.add<UiRect>();
    // With both anchors and the pivot at zero, position and size are plain offsets in the parent's
    // corner, so the numbers below can be read as a grid.
    r.anchor_min = r.anchor_max = {0, 0, 0};
    r.pivot = {0, 0, 0};
    r.position = {x, y, 0};
    r.size = {w, h, 0};
  };
  for (int p = 0; p < kPanels; ++p) {
    SceneObject& panel = world.create_object("Panel" + std::to_string(p), canvas.id());
    // Five columns and five rows of 384 by 216 cells: panel 7 goes to column 2, row 1, at (768,
    // 216).
    rect(panel, float(p % 5) * 384, float(p / 5) * 216, 370, 200);
    panel.add<Image>().color = {0.95f, 0.92f, 0.85f, 0.9f};
    SceneObject& title = world.create_object("Title", panel.id());
    rect(title, 10, 5, 350, 40);
    title.add<Label>().text = "Panel " + std::to_string(p);
    SceneObject& fill = world.create_object("Fill", panel.id());
    rect(fill, 300, 60, 60, 60);
    Image& f = fill.add<Image>();
    f.fill_method = "radial";
    f.fill_amount = 0.6f;
    elements += 3;
    for (int b = 0; b < 6; ++b) {
      SceneObject& button = world.create_object("Button" + std::to_string(b), panel.id());
      rect(button, 10 + float(b % 3) * 95, 60 + float(b / 3) * 65, 90, 60);
      button.add<Image>().color = {0.3f, 0.55f, 0.9f, 1};
      button.add<Button>();
      SceneObject& text = world.create_object("Text", button.id());
      text.add<Label>().text = "Go " + std::to_string(b);
      elements += 2;
    }
  }
  ++elements;  // the canvas
  // The remaining elements up to 500: small icons along the bottom.
  for (int i = 0; elements < 500; ++i, ++elements) {
    SceneObject& icon = world.create_object("Icon", canvas.id());
    rect(icon, float(i % 60) * 32, 1080 - 32 - float(i / 60) * 32, 28, 28);
    icon.add<Image>().color = {1, 0.8f, 0.2f, 1};
  }
  UiDrawList list;
  auto frame = [&](int i) {
    world.input().touch_move(0, float(i % 1280), 360);
    world.frame(1.0f / 60.0f);
    // Emptied each frame, so the vertex and command counts read at the end are those of the last
    // frame alone.
    list.clear();
    ui.build_overlay(1280, 720, list);
  };
  world.input().touch_down(0, 0, 360);
  for (int i = 0; i < 30; ++i) frame(i);  // warm-up: font atlases, pictures
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame(i);
  auto t1 = std::chrono::steady_clock::now();
  UiFigures fig;
  fig.elements = elements;
  fig.frames = frames;
  fig.ms_per_frame = std::chrono::duration<double, std::milli>(t1 - t0).count() / frames;
  fig.vertices = int(list.vertices.size());
  fig.commands = int(list.commands.size());
  return fig;
}

}  // namespace fd::bench
