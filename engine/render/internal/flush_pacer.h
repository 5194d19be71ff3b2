#pragma once
// Software GL (Mesa's llvmpipe) runs the vertex work and sorts the triangles into screen tiles on
// the thread that issues the draws, and its raster threads start only when the commands are
// flushed. Drawn in one go, a pass leaves the raster threads idle while it is sorted, then the
// drawing thread idle while they fill it in. Flushing every few thousand triangles lets them fill in
// what was sorted while the rest is. The work and its order stay the same, and so does the picture.
// On a GPU each flush only costs, so there the pacer is off.
#include <cstdint>

namespace fd {

class FlushPacer {
 public:
  // 0: never flush.
  explicit FlushPacer(uint32_t triangles_per_flush = 0) : every_(triangles_per_flush) {}
  // Counts a draw's triangles; true when the commands so far should be flushed now.
  bool add(uint64_t triangles) {
    if (every_ == 0) return false;
    pending_ += triangles;
    if (pending_ < every_) return false;
    pending_ = 0;
    return true;
  }
  // add(), and the flush when it is due. Only with a GL context.
  void drew(uint64_t triangles);

 private:
  uint32_t every_;
  uint64_t pending_ = 0;
};

// Triangles per flush on a software renderer: small enough that the raster threads start early,
// large enough that flushes (each wakes every raster thread) stay rare. Measured on llvmpipe with 15
// threads at 1280 x 720 and a 2048 texel shadow map: 1,000 and 2,000 were slower, 4,000 to 16,000
// about the same.
constexpr uint32_t kSoftwareTrianglesPerFlush = 8000;

}  // namespace fd
