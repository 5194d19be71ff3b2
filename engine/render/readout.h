#pragma once
// The frame-rate readout (F3, or --fps): a line of figures in the window's top-left corner, drawn
// with a built-in block font so that it needs no font file and costs a few hundred quads.
#include <string>

#include "engine/draw/ui_draw_list.h"
#include "engine/render/frame_meter.h"

namespace fd {

// "60.2 FPS  16.6 MS  CPU 3.1 MS  DRAWS 120  TRIS 45.2K  SCALE 0.50"
std::string readout_text(const FrameMeter& meter);

// Appends `text` in the block font: each character 3 x 5 cells of `cell` window pixels, on a dark
// backing; the top-left corner at (x, y). Characters the font lacks are drawn as a space. Returns
// the width drawn, in pixels.
int draw_block_text(UiDrawList& out, const std::string& text, float x, float y, float cell, const Color& colour);

}  // namespace fd
