/*
 * Derives the canvas scale from the window size and divides the window by it to get the canvas
 * rect.
 */
#include "engine/ui/canvas.h"

#include <cmath>

namespace fd {

float canvas_scale(int window_width, int window_height) {
  // Keeps the scale above zero, since canvas_rect divides by it.
  if (window_width <= 0 || window_height <= 0) return 1.0f;
  return std::sqrt((float(window_width) / Canvas::kReferenceWidth) * (float(window_height) / Canvas::kReferenceHeight));
}

RectF canvas_rect(int window_width, int window_height) {
  float s = canvas_scale(window_width, window_height);
  return {0, 0, float(window_width) / s, float(window_height) / s};
}

}  // namespace fd
