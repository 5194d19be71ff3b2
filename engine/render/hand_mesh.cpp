#include "engine/render/hand_mesh.h"

#include <algorithm>
#include <cmath>

namespace fd {
namespace {

constexpr float kPi = 3.14159265358979f;

// One cross-section of a lofted part: a ring of `sides` corners round `centre`, half-widths `rx`
// across the palm's thickness and `rz` across its width, square to the part's axis.
struct Ring {
  Vec3 centre;
  float rx, rz;
};

// A convex part lofted through rings and closed by a point at each end. Positions only: the
// normals come once the whole hand has its final size (the unit box stretches it unevenly).
struct Part {
  std::vector<Vec3> points;
  std::vector<uint32_t> tris;  // wound outwards
  Vec3 inside;                 // a point inside the part, to tell outwards from in
};

Part loft(Vec3 start, const std::vector<Ring>& rings, Vec3 end, int sides) {
  Part p;
  p.points.push_back(start);
  Vec3 sum = start + end;
  for (size_t r = 0; r < rings.size(); ++r) {
    const Ring& ring = rings[r];
    // The ring stands square to the axis through its neighbours; its x half-width keeps to the
    // hand's thickness direction.
    Vec3 prev = r == 0 ? start : rings[r - 1].centre, next = r + 1 == rings.size() ? end : rings[r + 1].centre;
    Vec3 axis = normalize(next - prev);
    Vec3 u = normalize(Vec3::right() - axis * dot(Vec3::right(), axis));
    Vec3 v = cross(axis, u);
    for (int i = 0; i < sides; ++i) {
      float a = 2 * kPi * (float(i) + 0.5f) / float(sides);
      p.points.push_back(ring.centre + u * (ring.rx * std::cos(a)) + v * (ring.rz * std::sin(a)));
    }
    sum += ring.centre;
  }
  p.points.push_back(end);
  p.inside = sum / float(rings.size() + 2);
  const uint32_t n = uint32_t(sides), last = uint32_t(p.points.size() - 1);
  auto at = [&](size_t r, uint32_t i) { return uint32_t(1 + r * n + i % n); };
  for (uint32_t i = 0; i < n; ++i) {
    p.tris.insert(p.tris.end(), {0, at(0, i), at(0, i + 1)});
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
      p.tris.insert(p.tris.end(), {at(r, i), at(r + 1, i), at(r + 1, i + 1)});
      p.tris.insert(p.tris.end(), {at(r, i), at(r + 1, i + 1), at(r, i + 1)});
    }
    p.tris.insert(p.tris.end(), {last, at(rings.size() - 1, i + 1), at(rings.size() - 1, i)});
  }
  return p;
}

}  // namespace

MeshData build_hand() {
  // Laid out in centimetres of a grown-up's hand, wrist at the top, fingers down, the thumb to +z;
  // the palm is flat across x, so one shape serves the left hand and the right.
  std::vector<Part> parts;
  // The palm and the mitten of fingers: from the wrist (narrower than the forearm, so its end hides
  // inside the arm) out to the knuckles and down to the rounded fingertips.
  parts.push_back(loft({0, 0.6f, 0},
                       {{{0, 0, 0}, 1.4f, 2.4f},
                        {{0, -8.5f, -0.3f}, 1.9f, 4.2f},
                        {{0, -15, -0.6f}, 1.5f, 3.6f},
                        {{0, -17.4f, -0.8f}, 1.0f, 2.5f}},
                       {0, -18, -0.8f}, 6));
  // The thumb leaves the palm's side below the wrist, angled forward and down; one ring is enough
  // for its size on screen.
  parts.push_back(loft({0, -1.5f, 1.0f}, {{{0, -5.0f, 4.4f}, 1.3f, 1.3f}}, {0, -8.8f, 6.0f}, 4));

  Vec3 lo = parts[0].points[0], hi = lo;
  for (const Part& p : parts) {
    for (Vec3 q : p.points) {
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    }
  }
  const Vec3 size = hi - lo, mid = (lo + hi) * 0.5f;
  auto to_unit = [&](Vec3 q) { return Vec3{(q.x - mid.x) / size.x, (q.y - mid.y) / size.y, (q.z - mid.z) / size.z}; };

  MeshData m;
  for (Part& p : parts) {
    for (Vec3& q : p.points) q = to_unit(q);
    p.inside = to_unit(p.inside);
    // Smooth normals: the sum of the faces round each corner, every face turned outwards first.
    const uint32_t base = uint32_t(m.vertices.size());
    std::vector<Vec3> normals(p.points.size());
    for (size_t t = 0; t < p.tris.size(); t += 3) {
      uint32_t &a = p.tris[t], &b = p.tris[t + 1], &c = p.tris[t + 2];
      Vec3 face = cross(p.points[b] - p.points[a], p.points[c] - p.points[a]);
      if (dot(face, p.points[a] - p.inside) < 0) {
        std::swap(b, c);
        face = -face;
      }
      for (uint32_t k : {a, b, c}) normals[k] += face;
    }
    for (size_t i = 0; i < p.points.size(); ++i)
      m.vertices.push_back({p.points[i], normalize(normals[i]), p.points[i]});
    for (uint32_t i : p.tris) m.indices.push_back(base + i);
  }
  m.compute_bounds();
  return m;
}

}  // namespace fd
