#pragma once
// How a surface looks: a flat colour, an optional procedural pattern, a glow. Colours are written
// the way a colour picker shows them (sRGB); the renderer lights them in linear light.
#include "engine/core/color.h"

namespace fd {

enum class Pattern { None, Stripes, Checks, Dots };

struct Material {
  Color colour{0.8f, 0.8f, 0.8f, 1};
  Pattern pattern = Pattern::None;
  Color pattern_colour = Color::white();
  // Pattern cells per metre of the object's own frame (stripes run across its up axis).
  float pattern_scale = 4;
  // 0: lit by the sun and sky only; 1: shows its full colour in the dark (markers, screens, lamps).
  float emissive = 0;
  // A touch of shine: 0 is chalk, 1 is polished metal (the highlight takes the surface's colour).
  float metal = 0;
  // Size of the highlight: 1 (the default, chalk and paint) has none, small values give a sharp glint.
  float rough = 1;
};

const char* pattern_name(Pattern pattern);

}  // namespace fd
