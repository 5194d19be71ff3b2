#pragma once
// The parts of the shadow map that moving casters touch. Each frame the map the scene reads is the
// kept map of the still casters with the moving ones drawn over it; on a software rasteriser
// copying the whole kept map costs as much as drawing a person, so only the texels the moving
// casters covered last frame or cover now are copied back. Pure code, no graphics API.
#include <vector>

#include "engine/render/mat4.h"

namespace fd {

// Texels [x0, x1) x [y0, y1) of a square map.
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
};

// The texels of a map `size` wide, drawn with the orthographic `light_view_projection`, that a
// caster inside the sphere (`centre`, `radius` metres) may write, with a texel's margin for the
// rasteriser's rounding; empty when the sphere misses the map.
TexelRect caster_texels(const Mat4& light_view_projection, int size, Vec3 centre, float radius);

// A set of texel rectangles, overlapping ones merged into their bounding rectangle, that gives up
// and covers the whole map once that is about as cheap (a copy of many small pieces costs more than
// one of the whole).
class ShadowRegions {
 public:
  explicit ShadowRegions(int size = 0) : size_(size) {}
  static ShadowRegions whole_of(int size) {
    ShadowRegions r(size);
    r.whole_ = true;
    return r;
  }
  void add(TexelRect r);
  void add_all(const ShadowRegions& other);
  void clear() { rects_.clear(), whole_ = false; }
  bool whole() const { return whole_; }
  bool none() const { return !whole_ && rects_.empty(); }
  // The rectangles to copy; the whole map as one when whole().
  std::vector<TexelRect> rects() const;

 private:
  int size_;
  bool whole_ = false;
  std::vector<TexelRect> rects_;  // disjoint
};

}  // namespace fd
