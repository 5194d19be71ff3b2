#include "engine/render/internal/overlay_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fd {
namespace {

constexpr uint64_t kEmpty = 0;  // the signature of a tile nothing touches
constexpr uint64_t kPrime = 1099511628211ull;

// FNV-1a over 32-bit words: four times fewer steps than over bytes, and the UI's floats hash as
// the words they are.
struct Hash {
  uint64_t h = 1469598103934665603ull;
  void word(uint32_t w) { h = (h ^ w) * kPrime; }
  void words(const void* p, size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      uint32_t w;
      std::memcpy(&w, c + i * 4, 4);
      word(w);
    }
  }
};

// Runs of flagged tiles along each row, a run joined to the rectangle just above it when both span
// the same columns.
void rectangles(const std::vector<uint8_t>& flags, int cols, int rows, int tile, int target_w, int target_h,
                std::vector<PixelRect>& out) {
  out.clear();
  std::vector<size_t> open, next;  // rectangles that reach down to the row above, and to this one
  for (int r = 0; r < rows; ++r) {
    next.clear();
    int top = r * tile, height = std::min((r + 1) * tile, target_h) - top;
    for (int c = 0; c < cols;) {
      if (!flags[size_t(r) * size_t(cols) + size_t(c)]) {
        ++c;
        continue;
      }
      int c0 = c;
      while (c < cols && flags[size_t(r) * size_t(cols) + size_t(c)]) ++c;
      PixelRect run{c0 * tile, top, std::min(c * tile, target_w) - c0 * tile, height};
      auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
        return out[i].x == run.x && out[i].w == run.w;
      });
      if (above != open.end()) {
        out[*above].h += height;
        next.push_back(*above);
      } else {
        next.push_back(out.size());
        out.push_back(run);
      }
    }
    open.swap(next);
  }
}

// The target pixels a shape with these bounds (window pixels) may touch, with a pixel of margin:
// rounding must never leave a touched pixel outside.
PixelRect pixels_of(float x0, float y0, float x1, float y1, float sx, float sy) {
  PixelRect r{int(std::floor(x0 * sx)) - 1, int(std::floor(y0 * sy)) - 1, 0, 0};
  r.w = int(std::ceil(x1 * sx)) + 1 - r.x;
  r.h = int(std::ceil(y1 * sy)) + 1 - r.y;
  return r;
}

}  // namespace

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void OverlayTiles::update(const UiDrawList& list, const std::vector<uint64_t>& versions, int window_w,
                          int window_h, int target_w, int target_h) {
  int cols = (std::max(target_w, 0) + kTile - 1) / kTile, rows = (std::max(target_h, 0) + kTile - 1) / kTile;
  if (cols != cols_ || rows != rows_ || target_w != target_w_ || target_h != target_h_) previous_.clear();
  cols_ = cols;
  rows_ = rows;
  target_w_ = target_w;
  target_h_ = target_h;
  previous_.swap(tiles_);
  tiles_.assign(size_t(cols) * size_t(rows), kEmpty);
  used_.assign(tiles_.size(), 0);
  boxes_.assign(list.commands.size(), PixelRect{});
  const PixelRect whole{0, 0, target_w, target_h};
  float sx = window_w > 0 ? float(target_w) / float(window_w) : 1, sy = window_h > 0 ? float(target_h) / float(window_h) : 1;

  for (size_t i = 0; i < list.commands.size(); ++i) {
    const UiDrawCommand& c = list.commands[i];
    if (c.index_count == 0 || size_t(c.first_index) + c.index_count > list.indices.size()) continue;
    // Commands batch every quad of one picture, however far apart: the tiles touched are those of
    // each triangle's bounds, the command's box (its scissor) their union.
    Hash h;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool visible = false, valid = true;
    triangles_.clear();
    for (uint32_t k = c.first_index; k + 3 <= c.first_index + c.index_count && valid; k += 3) {
      float tx0 = INFINITY, ty0 = INFINITY, tx1 = -INFINITY, ty1 = -INFINITY;
      bool seen = false;
      for (uint32_t j = k; j < k + 3; ++j) {
        uint32_t v = list.indices[j];
        if (v >= list.vertices.size()) {
          valid = false;
          break;
        }
        const UiVertex& p = list.vertices[v];
        h.words(&p, sizeof p / 4);
        tx0 = std::min(tx0, p.x), ty0 = std::min(ty0, p.y), tx1 = std::max(tx1, p.x), ty1 = std::max(ty1, p.y);
        seen = seen || p.color.a > 0;
      }
      if (!valid || !seen) continue;  // a fully transparent triangle changes no pixel
      visible = true;
      x0 = std::min(x0, tx0), y0 = std::min(y0, ty0), x1 = std::max(x1, tx1), y1 = std::max(y1, ty1);
      triangles_.push_back(pixels_of(tx0, ty0, tx1, ty1, sx, sy));
    }
    if (!valid || !visible) continue;
    PixelRect clip = whole;
    if (c.clip_w > 0) {
      int cx0 = int(std::floor(float(c.clip_x) * sx)), cx1 = int(std::ceil(float(c.clip_x + c.clip_w) * sx));
      int cy0 = int(std::floor(float(c.clip_y) * sy)), cy1 = int(std::ceil(float(c.clip_y + c.clip_h) * sy));
      clip = intersect(clip, {cx0, cy0, cx1 - cx0, cy1 - cy0});
    }
    PixelRect box = intersect(pixels_of(x0, y0, x1, y1, sx, sy), clip);
    if (box.empty()) continue;
    boxes_[i] = box;
    h.word(c.texture);
    h.word(c.alpha_mask ? 1 : 0);
    h.words(&box, sizeof box / 4);
    uint64_t version = i < versions.size() ? versions[i] : 0;
    h.word(uint32_t(version));
    h.word(uint32_t(version >> 32));
    for (const PixelRect& t : triangles_) {
      PixelRect r = intersect(t, box);
      if (r.empty()) continue;
      for (int row = r.y / kTile; row <= (r.y + r.h - 1) / kTile; ++row) {
        for (int col = r.x / kTile; col <= (r.x + r.w - 1) / kTile; ++col) {
          size_t n = size_t(row) * size_t(cols) + size_t(col);
          tiles_[n] = ((tiles_[n] ^ h.h) * kPrime) | 1;  // never kEmpty once touched
          used_[n] = 1;
        }
      }
    }
  }

  std::vector<uint8_t> dirty(tiles_.size(), 0);
  bool all = previous_.size() != tiles_.size();
  for (size_t t = 0; t < tiles_.size(); ++t) {
    // Without a previous frame only tiles with something on them need drawing: the rest are cleared.
    dirty[t] = all ? used_[t] : tiles_[t] != previous_[t];
  }
  rectangles(dirty, cols, rows, kTile, target_w, target_h, dirty_);
  rectangles(used_, cols, rows, kTile, target_w, target_h, covered_);
}

}  // namespace fd
