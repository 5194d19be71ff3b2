#include "engine/render/internal/shadow_regions.h"

#include <algorithm>
#include <cmath>

namespace fd {
namespace {

// Past these the pieces are copied as the whole map: a quarter of it in area, or this many copies.
constexpr long long kWholeAreaDivisor = 4;
constexpr size_t kMostPieces = 128;

bool touch(const TexelRect& a, const TexelRect& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

TexelRect bounding(const TexelRect& a, const TexelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

TexelRect caster_texels(const Mat4& m, int size, Vec3 centre, float radius) {
  Vec3 c = m.transform_point(centre);
  // An orthographic projection scales every direction alike along each screen axis: the sphere's
  // extent on x is its radius times the length of the matrix's x row (in map coordinates -1..1).
  float rx = radius * std::hypot(m.at(0, 0), m.at(0, 1), m.at(0, 2));
  float ry = radius * std::hypot(m.at(1, 0), m.at(1, 1), m.at(1, 2));
  float half = 0.5f * float(size);
  auto texel = [&](float ndc) { return (ndc + 1) * half; };
  // A texel of margin each side: triangles cover the texels whose centres they hold, and the
  // bounds are rounded outwards.
  float x0 = std::floor(texel(c.x - rx)) - 1, x1 = std::ceil(texel(c.x + rx)) + 1;
  float y0 = std::floor(texel(c.y - ry)) - 1, y1 = std::ceil(texel(c.y + ry)) + 1;
  auto clamp = [&](float v) { return int(std::clamp(v, 0.0f, float(size))); };
  TexelRect r{clamp(x0), clamp(y0), clamp(x1), clamp(y1)};
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || r.empty()) return {};
  return r;
}

void ShadowRegions::add(TexelRect r) {
  if (whole_ || r.empty()) return;
  // Merge with whatever it touches until it touches nothing left: the set stays disjoint.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects_.size(); ++i) {
      if (!touch(rects_[i], r)) continue;
      r = bounding(rects_[i], r);
      rects_[i] = rects_.back();
      rects_.pop_back();
      merged = true;
      break;
    }
  }
  rects_.push_back(r);
  long long area = 0;
  for (const TexelRect& k : rects_) area += k.area();
  if (rects_.size() > kMostPieces || area * kWholeAreaDivisor > (long long)size_ * size_) {
    whole_ = true;
    rects_.clear();
  }
}

void ShadowRegions::add_all(const ShadowRegions& other) {
  if (other.whole_) {
    whole_ = true;
    rects_.clear();
    return;
  }
  for (const TexelRect& r : other.rects_) add(r);
}

std::vector<TexelRect> ShadowRegions::rects() const {
  if (whole_) return {TexelRect{0, 0, size_, size_}};
  return rects_;
}

}  // namespace fd
