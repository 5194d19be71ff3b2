/*
 * Decides whether two boxes, spheres or capsules share space; shapes that only touch do not. A
 * shape first goes through place, which puts it in world space and gives it bounds, and two such
 * results then go to overlaps, which picks a test by their kinds. Boxes are compared by separating
 * axes, while anything round is reduced to a point or a segment whose squared distance to the
 * other shape is held against the squared radius or sum of radii. Nothing is kept between calls.
 */
#include "engine/physics/internal/shape_overlap.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace fd {
namespace {

float length2(Vec3 v) { return dot(v, v); }
Vec3 clamp_box(Vec3 p, Vec3 h) {
  return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}
// Squared distance from a point in a box's own frame to the box.
float box_distance2(Vec3 p, Vec3 h) { return length2(p - clamp_box(p, h)); }

// The ends of a capsule's core line, not of its caps: with half_segment 0.5 they lie 0.5 m from
// the centre, and the radius is left to the caller's comparison. A half_segment of zero puts both
// ends on the centre.
void segment_of(const PlacedShape& c, Vec3& a, Vec3& b) {
  Vec3 axis = c.rotation.up() * c.half_segment;
  a = c.centre - axis;
  b = c.centre + axis;
}

float point_segment_distance2(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = length2(ab);
  // A segment of no length would divide zero by zero, so its start stands for all of it.
  float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return length2(p - (a + ab * t));
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float segment_segment_distance2(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = length2(d1), e = length2(d2), f = dot(d2, r);
  float s = 0, t = 0;
  constexpr float kEps = 1e-12f;
  // Segments with next to no length are treated as points, so that neither a nor e is divided by
  // when it is about zero.
  if (a <= kEps && e <= kEps) return length2(r);
  if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = dot(d1, d2), denom = a * e - b * b;
      // Parallel segments have no single closest pair and make denom vanish; s may then start at
      // 0, since t and the clamping below settle the rest.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      // The best t for this s on the endless second line. If it falls outside the segment, t moves
      // to that end and s is worked out again for it. Segments along x from 0 to 2 and, 1 higher,
      // from 3 to 5 give s = 0 and t = -1.5; t becomes 0, s becomes 1, and the squared distance is
      // 1 + 1 = 2.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return length2((p1 + d1 * s) - (p2 + d2 * t));
}

// The distance from a box to points along a segment is convex in the segment's parameter, so a
// golden-section search finds its least value; the ends are checked too.
float segment_box_distance2(Vec3 a, Vec3 b, Vec3 h) {
  constexpr float kGolden = 0.6180339887f;
  float lo = 0, hi = 1;
  auto at = [&](float t) { return box_distance2(a + (b - a) * t, h); };
  float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
  float f1 = at(x1), f2 = at(x2);
  // Each turn keeps about 0.618 of the interval, and one of the two inner points serves again, so
  // a turn costs one new distance. Once both are zero the segment is known to enter the box and
  // the search can stop.
  for (int i = 0; i < 40 && f1 + f2 > 0; ++i) {
    // By convexity the least value cannot lie beyond x2 here, nor before x1 in the other case.
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kGolden * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kGolden * (hi - lo);
      f2 = at(x2);
    }
  }
  return std::min({f1, f2, at(0), at(1)});
}

// Separating axes of two boxes (Gottschalk): 3 + 3 face normals and 9 edge pairs.
bool boxes_overlap(const PlacedShape& a, const PlacedShape& b) {
  Vec3 ax[3] = {a.rotation.right(), a.rotation.up(), a.rotation.forward()};
  Vec3 bx[3] = {b.rotation.right(), b.rotation.up(), b.rotation.forward()};
  float ha[3] = {a.half_extents.x, a.half_extents.y, a.half_extents.z};
  float hb[3] = {b.half_extents.x, b.half_extents.y, b.half_extents.z};
  float r[3][3], abs_r[3][3], padded[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Each entry is the cosine between an axis of a and an axis of b; the tests below need only
      // these, the half extents and the centre offset in a's frame.
      r[i][j] = dot(ax[i], bx[j]);
      abs_r[i][j] = std::fabs(r[i][j]);
      // Nearly parallel edges cross in an axis of almost no length, which could separate boxes that
      // meet: padding keeps such an axis from separating anything.
      padded[i][j] = abs_r[i][j] + 1e-6f;
    }
  }
  Vec3 d = b.centre - a.centre;
  float t[3] = {dot(d, ax[0]), dot(d, ax[1]), dot(d, ax[2])};
  for (int i = 0; i < 3; ++i) {
    // Along a face normal of a, the centre offset is compared with both boxes' reach. Unturned
    // boxes of half extent 0.5 with centres 1 m apart give 1 >= 0.5 + 0.5, so touching faces count
    // as apart.
    if (std::fabs(t[i]) >= ha[i] + hb[0] * abs_r[i][0] + hb[1] * abs_r[i][1] + hb[2] * abs_r[i][2]) return false;
  }
  for (int j = 0; j < 3; ++j) {
    // The same offset along b's axis j, taken from a's frame through column j of r.
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) >= hb[j] + ha[0] * abs_r[0][j] + ha[1] * abs_r[1][j] + ha[2] * abs_r[2][j]) return false;
  }
  // The axis is the cross product of edge i of a and edge j of b, so those two edges add nothing
  // to the reach. It is not made unit length: both sides of the comparison scale with it alike.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ha[i1] * padded[i2][j] + ha[i2] * padded[i1][j];
      float rb = hb[j1] * padded[i][j2] + hb[j2] * padded[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
    }
  }
  return true;
}

// Works in the box's frame, where the box is aligned with the axes and clamping finds its nearest
// point. Turning the round shape changes neither its lengths nor its radius.
bool sphere_or_capsule_vs_box(const PlacedShape& round, const PlacedShape& box) {
  Quat to_box = box.rotation.inverse();
  Vec3 a = to_box.rotate(round.centre - box.centre);
  float r2 = round.radius * round.radius;
  if (round.kind == ShapeKind::Sphere) return box_distance2(a, box.half_extents) < r2;
  Vec3 p, q;
  segment_of(round, p, q);
  return segment_box_distance2(to_box.rotate(p - box.centre), to_box.rotate(q - box.centre), box.half_extents) < r2;
}

}  // namespace

PlacedShape place(const ShapeDesc& shape, Vec3 position, Quat rotation) {
  // Callers leave meshes out beforehand, as TriggerSpace does when it stores its shapes.
  assert(shape.kind != ShapeKind::Mesh && "meshes are not placed shapes");
  PlacedShape p;
  p.kind = shape.kind;
  // A shape at its object's origin (most are) needs no turn of its offset: the result is the same.
  p.centre = shape.center == Vec3::zero() ? position : position + rotation.rotate(shape.center);
  p.rotation = rotation;
  p.half_extents = shape.half_extents;
  p.radius = shape.radius;
  // A capsule shorter than its two caps becomes a ball: height 0.8 with radius 0.5 gives -0.1,
  // raised to 0.
  p.half_segment = std::max(shape.height * 0.5f - shape.radius, 0.0f);
  Vec3 reach;
  if (shape.kind == ShapeKind::Box) {
    Vec3 axes[3] = {rotation.right(), rotation.up(), rotation.forward()};
    Vec3 h = shape.half_extents;
    for (int i = 0; i < 3; ++i) {
      // Adding the absolute parts of the three turned half axes gives the tightest bounds: a box
      // of half extent 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
      Vec3 e = axes[i] * (i == 0 ? h.x : i == 1 ? h.y : h.z);
      reach += Vec3{std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)};
    }
  } else if (p.half_segment == 0) {
    reach = Vec3::one() * p.radius;  // a ball, however it is turned
  } else {
    Vec3 axis = rotation.up() * p.half_segment;
    reach = Vec3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)} + Vec3::one() * p.radius;
  }
  p.aabb_min = p.centre - reach;
  p.aabb_max = p.centre + reach;
  return p;
}

// Bounds are not compared here; a caller with many pairs should reject distant ones by aabb_min
// and aabb_max first.
bool overlaps(const PlacedShape& a, const PlacedShape& b) {
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return boxes_overlap(a, b);
  if (a.kind == ShapeKind::Box) return sphere_or_capsule_vs_box(b, a);
  if (b.kind == ShapeKind::Box) return sphere_or_capsule_vs_box(a, b);
  float reach = a.radius + b.radius;
  Vec3 p1 = a.centre, q1 = a.centre, p2 = b.centre, q2 = b.centre;
  if (a.kind == ShapeKind::Capsule) segment_of(a, p1, q1);
  if (b.kind == ShapeKind::Capsule) segment_of(b, p2, q2);
  // Both shapes are round by now, and the cheapest distance that fits the pair is used.
  float d2 = a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere ? length2(a.centre - b.centre)
             : a.kind == ShapeKind::Sphere                              ? point_segment_distance2(a.centre, p2, q2)
             : b.kind == ShapeKind::Sphere                              ? point_segment_distance2(b.centre, p1, q1)
                                                                        : segment_segment_distance2(p1, q1, p2, q2);
  // Two balls of radius 0.5 with centres 1 m apart give 1 < 1, which is no overlap.
  return d2 < reach * reach;
}

}  // namespace fd
