// Built-in meshes: closed, outward-facing solids of the documented unit sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/mesh_builder.h"

namespace fd::test {
namespace {

constexpr float kPi = 3.14159265f;

// Positions welded on a fine grid, so split vertices (hard edges, seams, poles) count as one.
std::vector<uint32_t> welded_ids(const MeshData& m) {
  std::map<std::tuple<long, long, long>, uint32_t> ids;
  std::vector<uint32_t> out;
  for (const MeshVertex& v : m.vertices) {
    // The grid step is 0.0001 units: 0.5 and 0.500004 both round to 5000. Rounding to integers
    // also makes -0 and 0 the same key.
    auto key = std::make_tuple(std::lround(v.position.x * 1e4), std::lround(v.position.y * 1e4),
                               std::lround(v.position.z * 1e4));
    // emplace keeps an existing entry, so a repeated position gets its first id back. The size is
    // taken before insertion, so new positions are numbered 0, 1, 2 and so on.
    out.push_back(ids.emplace(key, uint32_t(ids.size())).first->second);
  }
  return out;
}

// Closed and consistently wound: every directed edge is met by exactly one edge running back.
int unmatched_edges(const MeshData& m) {
  std::vector<uint32_t> id = welded_ids(m);
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    for (int k = 0; k < 3; ++k) {
      // The modulo closes the triangle, giving corner pairs 0-1, 1-2 and 2-0. Direction matters:
      // two neighbours wound alike run along their shared edge in opposite ways.
      uint32_t a = id[m.indices[t + k]], b = id[m.indices[t + (k + 1) % 3]];
      ++edges[{a, b}];
    }
  }
  int bad = 0;
  for (const auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    // A missing triangle leaves three neighbouring edges without a partner, so the result is 3. A
    // flipped one doubles its neighbours' directed edges, which the count n catches.
    if (n != 1 || back == edges.end() || back->second != 1) ++bad;
  }
  return bad;
}

// Positive when the triangles face outwards (divergence theorem).
float signed_volume(const MeshData& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
         c = m.vertices[m.indices[t + 2]].position;
    // The signed volume of the tetrahedron from the origin to this triangle. Over a closed mesh
    // the parts outside the solid cancel, and reversing the winding flips the sign.
    v += dot(a, cross(b, c)) / 6.0;
  }
  return float(v);
}

struct Solid {
  const char* name;
  Vec3 min, max;
  float volume;  // of the ideal shape; tessellation loses a little
};

// Each case is a solid paired with a level of detail, where 0 is the finest.
class RenderBuiltinSolid : public ::testing::TestWithParam<std::tuple<Solid, int>> {};

TEST_P(RenderBuiltinSolid, IsAClosedOutwardFacingMeshOfItsUnitSize) {
  const auto& [s, lod] = GetParam();
  int index = builtin_mesh_index(s.name);
  ASSERT_GE(index, 0) << s.name;
  const MeshData& m = builtin_mesh(index, lod);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // Must precede the helper calls below, which use these indices without a bounds check.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());

  EXPECT_EQ(unmatched_edges(m), 0) << "holes or flipped triangles";
  // Tessellation loses some of a round shape's volume: a few per cent up close, more far away.
  EXPECT_NEAR(signed_volume(m), s.volume, s.volume * (lod == 0 ? 0.08f : 0.35f));
  // A box is left out because it has no curves to simplify, so its levels need not shrink.
  if (lod > 0 && std::string(s.name) != "box") {
    EXPECT_LT(m.triangle_count(), builtin_mesh(index, lod - 1).triangle_count()) << "each level saves work";
    if (lod == kMeshLods - 1) {
      // The coarsest level may have at most a third of the finest level's triangles.
      EXPECT_LE(m.triangle_count() * 3, builtin_mesh(index, 0).triangle_count());
    }
  }

  for (const MeshVertex& v : m.vertices) ASSERT_NEAR(length(v.normal), 1.0f, 1e-4f);
  // Each triangle faces the way its corners' normals point (smooth shading agrees with the winding).
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
    Vec3 face = cross(b.position - a.position, c.position - a.position);
    // The strict comparison also rejects triangles with no area, whose cross product is zero.
    ASSERT_GT(dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
  }

  // Bounds stay tight at every level, although volume may drop by up to 35%, so coarse meshes
  // still need vertices at the extremes.
  EXPECT_NEAR(m.bounds_min.x, s.min.x, 1e-4f);
  EXPECT_NEAR(m.bounds_min.y, s.min.y, 1e-4f);
  EXPECT_NEAR(m.bounds_min.z, s.min.z, 1e-4f);
  EXPECT_NEAR(m.bounds_max.x, s.max.x, 1e-4f);
  EXPECT_NEAR(m.bounds_max.y, s.max.y, 1e-4f);
  EXPECT_NEAR(m.bounds_max.z, s.max.z, 1e-4f);
}

constexpr Vec3 kHalf{0.5f, 0.5f, 0.5f};
INSTANTIATE_TEST_SUITE_P(
    Meshes, RenderBuiltinSolid,
    ::testing::Combine(::testing::Values(Solid{"box", -kHalf, kHalf, 1.0f},
                      // A 0.8 box grown by a 0.1 ball (Steiner's formula).
                      Solid{"rounded_box", -kHalf, kHalf, 0.512f + 6 * 0.64f * 0.1f + 3 * kPi * 0.8f * 0.01f + 4 * kPi / 3 * 0.001f},
                      Solid{"sphere", -kHalf, kHalf, kPi / 6},
                      Solid{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi / 4 + kPi / 6},
                      Solid{"cylinder", -kHalf, kHalf, kPi / 4}, Solid{"cone", -kHalf, kHalf, kPi / 12},
                      Solid{"torus", {-0.5f, -0.125f, -0.5f}, {0.5f, 0.125f, 0.5f}, 2 * kPi * kPi * 0.375f * 0.125f * 0.125f}),
                       ::testing::Range(0, kMeshLods)),
    [](const auto& param_info) {
      return std::string(std::get<0>(param_info.param).name) + "_lod" + std::to_string(std::get<1>(param_info.param));
    });

// People's hands are drawn every frame for every walker on software GL: a closed shape of a few
// dozen triangles, one for both sides (mirror-symmetric across the palm), whose wrist is narrower
// than the palm so that it tucks into the forearm, and whose thumb stands out forward, below the wrist.
TEST(RenderMeshBuilder, TheHandIsAClosedLowPolyShapeWithAThumbThatServesBothSides) {
  const int index = builtin_mesh_index("hand");
  ASSERT_GE(index, 0);
  const MeshData& m = builtin_mesh(index);
  EXPECT_EQ(unmatched_edges(m), 0) << "holes or flipped triangles";
  EXPECT_LE(m.triangle_count(), 60u);
  EXPECT_GT(signed_volume(m), 0.2f);  // a solid hand, not a sliver, however the box stretches it
  EXPECT_LT(signed_volume(m), 0.8f);
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
    ASSERT_GT(dot(cross(b.position - a.position, c.position - a.position), a.normal + b.normal + c.normal), 0)
        << "triangle " << t / 3;
  }
  EXPECT_NEAR(m.bounds_min.y, -0.5f, 1e-4f);
  EXPECT_NEAR(m.bounds_max.y, 0.5f, 1e-4f);
  EXPECT_NEAR(m.bounds_min.x, -0.5f, 1e-4f);
  EXPECT_NEAR(m.bounds_max.z, 0.5f, 1e-4f);

  float wrist = 0, palm = 0, thumb_top = -1;
  for (const MeshVertex& v : m.vertices) {
    if (v.position.y > 0.4f) wrist = std::max(wrist, std::fabs(v.position.z));
    if (std::fabs(v.position.y) < 0.2f && v.position.z < 0) palm = std::max(palm, -v.position.z);
    if (v.position.z > 0.35f) thumb_top = std::max(thumb_top, v.position.y);
    bool mirrored = false;
    for (const MeshVertex& w : m.vertices) {
      mirrored = mirrored || distance(w.position, {-v.position.x, v.position.y, v.position.z}) < 1e-4f;
    }
    ASSERT_TRUE(mirrored) << "no mirror of a corner at " << v.position.x << ", " << v.position.y;
  }
  EXPECT_LT(wrist, palm * 0.75f);
  EXPECT_GT(thumb_top, -0.5f);
  EXPECT_LT(thumb_top, 0.3f) << "the thumb starts below the wrist";
}

// The plane is tested apart from the solids because it is an open sheet: its border edges have no
// partner and it encloses no volume.
TEST(RenderMeshBuilder, ThePlaneIsOneUnitSquareFacingUp) {
  const MeshData& m = builtin_mesh(builtin_mesh_index("plane"));
  ASSERT_EQ(m.triangle_count(), 2u);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
         c = m.vertices[m.indices[t + 2]].position;
    EXPECT_GT(cross(b - a, c - a).y, 0);
  }
  for (const MeshVertex& v : m.vertices) EXPECT_EQ(v.normal, Vec3::up());
  EXPECT_EQ(m.bounds_min, Vec3(-0.5f, 0, -0.5f));
  EXPECT_EQ(m.bounds_max, Vec3(0.5f, 0, 0.5f));
}

TEST(RenderMeshBuilder, PatternCoordinatesOfABuiltinMeshAreItsPositions) {
  // Walks the registered names, so a newly added mesh is covered here at once, while the table of
  // solids has to be extended by hand.
  for (const std::string& name : builtin_mesh_names()) {
    for (int lod = 0; lod < kMeshLods; ++lod) {
      for (const MeshVertex& v : builtin_mesh(builtin_mesh_index(name), lod).vertices) {
        ASSERT_EQ(v.pattern, v.position) << name;
      }
    }
  }
  EXPECT_EQ(builtin_mesh_index("teapot"), -1);
}

}  // namespace
}  // namespace fd::test
