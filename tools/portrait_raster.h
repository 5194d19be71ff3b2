#pragma once
// Draws a Model (portrait_model.h) with the game's own built-in meshes on the CPU: a depth-buffered
// triangle fill lit by a sun and the sky as the play scene lights it, with the dot pattern. For the
// build-time portraits only: a million pixels once, not a frame loop.
#include <vector>

#include "tools/portrait_model.h"

namespace pictures {

struct PortraitCamera {
  fd::Vec3 eye, target;
  float fov_degrees = 30;  // vertical
};

// Straight colour with coverage: a = 0 where the model is not.
class ModelImage {
 public:
  ModelImage(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Colour at(int x, int y) const { return colour_[size_t(y) * size_t(width_) + size_t(x)]; }

  void draw(const Model& model, const PortraitCamera& camera);

 private:
  int width_, height_;
  std::vector<Colour> colour_;
  std::vector<float> depth_;  // distance along the view, metres; 0: nothing yet
};

}  // namespace pictures
