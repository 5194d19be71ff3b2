// Which tiles of the overlay are drawn again: only those where a command's triangles, picture,
// picture version or clip changed, and the rectangles handed to GL cover exactly those tiles.
#include <gtest/gtest.h>

#include "engine/render/internal/overlay_tiles.h"

namespace fd::test {
namespace {

constexpr int T = OverlayTiles::kTile;

struct Quad {
  float x, y, w, h;
  float alpha = 1;
  TextureId texture = 0;
  int clip[4] = {0, 0, 0, 0};
};

UiDrawList list_of(const std::vector<Quad>& quads) {
  UiDrawList out;
  for (const Quad& q : quads) {
    auto base = uint32_t(out.vertices.size());
    Color c{1, 1, 1, q.alpha};
    out.vertices.push_back({q.x, q.y, 0, 0, c});
    out.vertices.push_back({q.x + q.w, q.y, 1, 0, c});
    out.vertices.push_back({q.x + q.w, q.y + q.h, 1, 1, c});
    out.vertices.push_back({q.x, q.y + q.h, 0, 1, c});
    UiDrawCommand cmd;
    cmd.texture = q.texture;
    cmd.first_index = uint32_t(out.indices.size());
    cmd.index_count = 6;
    cmd.clip_x = q.clip[0], cmd.clip_y = q.clip[1], cmd.clip_w = q.clip[2], cmd.clip_h = q.clip[3];
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    out.commands.push_back(cmd);
  }
  return out;
}

// The tiles the rectangles cover, each once at most (a tile in two rectangles fails).
std::vector<int> tiles_in(const std::vector<PixelRect>& rects, int cols, int rows) {
  std::vector<int> hits(size_t(cols * rows), 0);
  for (const PixelRect& r : rects) {
    EXPECT_EQ(r.x % T, 0);
    EXPECT_EQ(r.y % T, 0);
    for (int y = r.y / T; y * T < r.y + r.h; ++y) {
      for (int x = r.x / T; x * T < r.x + r.w; ++x) ++hits[size_t(y * cols + x)];
    }
  }
  for (int h : hits) EXPECT_LE(h, 1) << "a tile in two rectangles is drawn twice";
  return hits;
}

TEST(OverlayTiles, FirstFrameDrawsTheCoveredTilesAndAStillOverlayNone) {
  OverlayTiles tiles;
  // Two quads: one inside tile (0, 0), one across tiles (2..3, 1..2), plus an invisible blocker
  // over everything, which must not cover anything.
  UiDrawList list = list_of({{4, 4, 10, 10}, {2 * T + 4, T + 4, T, T}, {0, 0, 8 * T, 4 * T, 0}});
  tiles.update(list, {}, 8 * T, 4 * T, 8 * T, 4 * T);
  std::vector<int> want(32, 0);
  want[0] = 1;
  // The second quad with its pixel of margin reaches tiles (2, 1), (3, 1), (2, 2), (3, 2).
  for (int t : {8 + 2, 8 + 3, 16 + 2, 16 + 3}) want[size_t(t)] = 1;
  EXPECT_EQ(tiles_in(tiles.dirty(), 8, 4), want);
  EXPECT_EQ(tiles_in(tiles.covered(), 8, 4), want);
  EXPECT_EQ(tiles.covered().size(), 2u) << "the four tiles of the second quad make one rectangle";
  EXPECT_TRUE(tiles.box(2).empty()) << "the invisible blocker changes no pixel";

  tiles.update(list, {}, 8 * T, 4 * T, 8 * T, 4 * T);
  EXPECT_TRUE(tiles.dirty().empty());
  EXPECT_EQ(tiles_in(tiles.covered(), 8, 4), want) << "still covered: still blended over the view";
}

TEST(OverlayTiles, OnlyTheTilesOfWhatChangedAreDirty) {
  const UiDrawList base = list_of({{4, 4, 10, 10}, {5 * T + 4, 2 * T + 4, 10, 10, 1, 7}});
  struct Case {
    const char* what;
    UiDrawList list;
    std::vector<uint64_t> versions;
    std::vector<int> dirty;  // tile numbers, row by row, 8 a row
  };
  UiDrawList moved = base;
  for (int v = 4; v < 8; ++v) moved.vertices[size_t(v)].x += 2 * T;  // the second quad, to tile (7, 2)
  UiDrawList recoloured = base;
  recoloured.vertices[0].color.r = 0.5f;
  UiDrawList clipped = base;
  clipped.commands[0].clip_w = clipped.commands[0].clip_h = 6;
  UiDrawList gone = base;
  gone.commands.pop_back();
  std::vector<Case> cases = {
      {"nothing", base, {0, 0}, {}},
      {"one vertex's colour", recoloured, {0, 0}, {0}},
      {"the second quad's picture version", base, {0, 1}, {21}},
      {"a clip rectangle", clipped, {0, 0}, {0}},
      {"a quad moved from its tile to another", moved, {0, 0}, {21, 23}},
      {"a quad taken away", gone, {0}, {21}},
  };
  for (const Case& c : cases) {
    OverlayTiles tiles;
    tiles.update(base, {0, 0}, 8 * T, 4 * T, 8 * T, 4 * T);
    tiles.update(c.list, c.versions, 8 * T, 4 * T, 8 * T, 4 * T);
    std::vector<int> want(32, 0);
    for (int t : c.dirty) want[size_t(t)] = 1;
    EXPECT_EQ(tiles_in(tiles.dirty(), 8, 4), want) << c.what;
  }
}

TEST(OverlayTiles, OneCommandsQuadsFarApartCoverOnlyTheirOwnTiles) {
  // Two quads of one picture in opposite corners, batched into one command: the tiles between
  // them are neither covered nor drawn, though the command's scissor box spans them.
  UiDrawList list = list_of({{4, 4, 10, 10}, {7 * T + 4, 3 * T + 4, 10, 10}});
  list.commands[0].index_count = 12;
  list.commands.pop_back();
  OverlayTiles tiles;
  tiles.update(list, {}, 8 * T, 4 * T, 8 * T, 4 * T);
  std::vector<int> want(32, 0);
  want[0] = want[31] = 1;
  EXPECT_EQ(tiles_in(tiles.covered(), 8, 4), want);
  EXPECT_EQ(tiles_in(tiles.dirty(), 8, 4), want);
  EXPECT_EQ(tiles.box(0), (PixelRect{3, 3, 7 * T + 12, 3 * T + 12}));
}

TEST(OverlayTiles, ScalesWindowPixelsToTheTargetAndRestartsOnANewSize) {
  OverlayTiles tiles;
  // A window of 4 x 2 tiles drawn into a target twice its size: the quad at window (T + 4, 4) lands
  // on target tile (2, 0) and, with its margin, no other.
  UiDrawList list = list_of({{float(T + 4), 4, 8, 8}});
  tiles.update(list, {}, 4 * T, 2 * T, 8 * T, 4 * T);
  ASSERT_EQ(tiles.covered().size(), 1u);
  EXPECT_EQ(tiles.covered()[0], (PixelRect{2 * T, 0, T, T}));
  EXPECT_EQ(tiles.box(0), (PixelRect{2 * T + 7, 7, 18, 18}));
  // A target of another size: every covered tile is dirty again, tiles at the edge are cut to it.
  tiles.update(list_of({{float(T + 4), 4, 8, 8}, {0, 0, 1000, 1000}}), {}, 4 * T, 2 * T, 4 * T + 5, 2 * T);
  ASSERT_EQ(tiles.dirty().size(), 1u);
  EXPECT_EQ(tiles.dirty()[0], (PixelRect{0, 0, 4 * T + 5, 2 * T}));
}

}  // namespace
}  // namespace fd::test
