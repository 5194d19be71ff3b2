#pragma once
// The renderer's side of TownMap (town_map.h): what each map's two pictures were last drawn from,
// and the tiny program that cuts the map's turned square out of the town's picture. The town
// itself is drawn by the scene pass (Renderer::Gpu::draw_town_maps, town_map_pass.cpp).
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/status.h"
#include "engine/core/vec3.h"
#include "engine/render/internal/full_screen_program.h"
#include "engine/scene/handle.h"

namespace fd {

class TownMap;

class TownMapPass {
 public:
  TownMapPass();
  // What a map's pictures show now.
  struct Drawn {
    ComponentId map;
    // The town's picture: the static batch build and materials it was drawn with, into which
    // framebuffer, over which area.
    bool town_valid = false;
    uint32_t build = 0, materials = 0;
    unsigned town_fbo = 0;
    Vec3 area_centre;
    float area_size = 0, height = 0;
    Color background;
    // The map's picture: cut from which drawing of the town, into which framebuffer, where.
    uint64_t town_drawings = 0;  // times the town was drawn: a new drawing asks for a new cut
    bool cut_valid = false;
    uint64_t cut_from = 0;
    unsigned cut_fbo = 0;
    Vec3 centre;
    float heading = 0, view_size = 0;
  };

  void destroy();
  // Forgets every picture (a scene was unloaded: its render targets may come back as others).
  void forget() { drawn_.clear(); }
  Drawn& state_of(ComponentId map);

  static bool town_due(const Drawn& d, const TownMap& map, uint32_t build, uint32_t materials, unsigned fbo);
  static bool cut_due(const Drawn& d, const TownMap& map, unsigned fbo);
  static void note_town(Drawn& d, const TownMap& map, uint32_t build, uint32_t materials, unsigned fbo);
  static void note_cut(Drawn& d, const TownMap& map, unsigned fbo);

  // Draws the map's part of `town` (a texture) over the whole bound framebuffer, width x height
  // pixels; outside the area it is `map.background`. Leaves depth testing, blending and the scissor
  // test off.
  Status cut(const TownMap& map, unsigned town, int width, int height);

 private:
  FullScreenProgram program_;
  std::vector<Drawn> drawn_;
};

}  // namespace fd
