/*
 * Turns one Image into triangles whose vertices carry window positions, texture coordinates and a
 * colour. emit_image sets the texture, fits the rect to the picture, then tries partial fill,
 * ellipse and nine-slice in that order before falling back to a single quad. The emitters share
 * nothing but the mesh builder, and rely on emit_image to turn away empty rects and, for slicing,
 * pictures without a size.
 */
#include "engine/ui/internal/image_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/ui/image.h"

namespace fd {
namespace {

const RectF kWholePicture{0, 0, 1, 1};

// Gives the largest centred rect of the picture's ratio: a 50x50 picture in a 200x100 rect becomes
// 100x100, moved right by 50. Sizes of zero or less return r unchanged, which keeps the divisions
// defined.
RectF fit_aspect(const RectF& r, int pw, int ph) {
  if (pw <= 0 || ph <= 0 || r.w <= 0 || r.h <= 0) return r;
  float aspect = float(pw) / float(ph);
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void emit_sliced(UiMeshBuilder& out, const ImageDraw& d, float border) {
  float bu = border / float(d.picture_width), bv = border / float(d.picture_height);
  // Capped at half the rect so that opposite borders cannot overlap: a border of 10 at sx 2 is 20
  // pixels, but 15 in a rect 30 wide, where the middle column is empty and skipped.
  float bx = std::min(border * d.sx, d.rect.w * 0.5f), by = std::min(border * d.sy, d.rect.h * 0.5f);
  const float xs[4] = {d.rect.x, d.rect.x + bx, d.rect.right() - bx, d.rect.right()};
  const float ys[4] = {d.rect.y, d.rect.y + by, d.rect.bottom() - by, d.rect.bottom()};
  const float us[4] = {0, bu, 1 - bu, 1};
  const float vs[4] = {0, bv, 1 - bv, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      RectF r{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (r.w <= 0 || r.h <= 0) continue;
      out.quad(r, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, d.color);
    }
  }
}

// Rect and texture are cut by the same share, so the picture is revealed, not squeezed: horizontal
// origin 1 with x 100, width 200 and f 0.25 gives x 250, width 50 and u from 0.75.
void emit_linear(UiMeshBuilder& out, const RectF& rect, FillMethod method, int origin, float f, Color color) {
  RectF r = rect, uv = kWholePicture;
  if (method == FillMethod::Horizontal) {
    r.w *= f;
    uv.w *= f;
    if (origin == 1) {  // from the right edge
      r.x = rect.right() - r.w;
      uv.x = 1 - uv.w;
    }
  } else {
    r.h *= f;
    uv.h *= f;
    if (origin != 1) {  // from the bottom edge
      r.y = rect.bottom() - r.h;
      uv.y = 1 - uv.h;
    }
  }
  out.quad(r, uv, color);
}

// Angles are degrees clockwise on screen from straight up.
void emit_radial(UiMeshBuilder& out, const RectF& r, int origin, bool clockwise, float f, Color color) {
  const float cx = r.centre_x(), cy = r.centre_y(), hw = r.w * 0.5f, hh = r.h * 0.5f;
  // Wraps negative and large origins into 0..3: -1 becomes 3, a start of 270 degrees.
  const float start = float(((origin % 4) + 4) % 4) * 90.0f;
  const float sweep = f * 360.0f;
  const float a0 = clockwise ? start : start - sweep, a1 = clockwise ? start + sweep : start;

  // Between two neighbouring corners the rect's edge is straight, so one triangle per run is exact.
  std::vector<float> angles{a0};
  const float corner = std::atan2(hw, hh) * 180.0f / std::numbers::pi_v<float>;
  // The sweep can begin below 0 or end past 360, so corners are also tried a turn earlier and
  // later: a counter-clockwise quarter from the top of a square spans -90..0 and meets its corner
  // at 315 - 360 = -45.
  for (float base : {-360.0f, 0.0f, 360.0f}) {
    for (float c : {corner, 180 - corner, 180 + corner, 360 - corner}) {
      if (c + base > a0 && c + base < a1) angles.push_back(c + base);
    }
  }
  angles.push_back(a1);
  std::sort(angles.begin(), angles.end());

  auto vertex = [&](float x, float y) {
    return UiVertex{x, y, r.w > 0 ? (x - r.x) / r.w : 0, r.h > 0 ? (y - r.y) / r.h : 0, color};
  };
  // The ray from the centre stops at whichever side it meets first. A direction component near
  // zero never reaches its side, so that distance is infinite instead of a division by almost
  // nothing.
  auto edge_point = [&](float degrees) {
    float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    float dx = std::sin(rad), dy = -std::cos(rad);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : kInf, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : kInf);
    return vertex(cx + dx * t, cy + dy * t);
  };
  UiVertex centre = vertex(cx, cy);
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    // A start or end almost on a corner would only add a sliver with no visible area.
    if (angles[i + 1] - angles[i] < 1e-4f) continue;
    out.triangle(centre, edge_point(angles[i]), edge_point(angles[i + 1]));
  }
}

// The inscribed ellipse as a fan; enough segments that its edge reads as a curve at any HUD size.
void emit_ellipse(UiMeshBuilder& out, const RectF& r, Color color) {
  constexpr int kSegments = 72;
  auto vertex = [&](float x, float y) {
    return UiVertex{x, y, r.w > 0 ? (x - r.x) / r.w : 0, r.h > 0 ? (y - r.y) / r.h : 0, color};
  };
  const float cx = r.centre_x(), cy = r.centre_y(), hw = r.w * 0.5f, hh = r.h * 0.5f;
  const UiVertex centre = vertex(cx, cy);
  auto rim = [&](int i) {
    const float a = float(i) * 2.0f * std::numbers::pi_v<float> / float(kSegments);
    return vertex(cx + std::sin(a) * hw, cy - std::cos(a) * hh);
  };
  // Each step is 5 degrees, and rim(72) comes round to the top again, which closes the fan.
  for (int i = 0; i < kSegments; ++i) out.triangle(centre, rim(i), rim(i + 1));
}

}  // namespace

void emit_image(UiMeshBuilder& out, const Image& image, const ImageDraw& d) {
  if (d.rect.w <= 0 || d.rect.h <= 0) return;
  out.use_texture(d.texture);
  const bool picture = d.texture != 0 && d.picture_width > 0 && d.picture_height > 0;
  RectF rect = picture && image.preserve_aspect ? fit_aspect(d.rect, d.picture_width, d.picture_height) : d.rect;
  FillMethod method = image.method();
  float f = std::clamp(image.fill_amount, 0.0f, 1.0f);
  // A full fill falls through, so rounding and slicing still apply to it.
  if (method != FillMethod::None && f < 1.0f) {
    if (f <= 0.0f) return;
    if (method == FillMethod::Radial) emit_radial(out, rect, image.fill_origin, image.fill_clockwise, f, d.color);
    else emit_linear(out, rect, method, image.fill_origin, f, d.color);
    return;
  }
  if (image.round) {
    emit_ellipse(out, rect, d.color);
    return;
  }
  if (picture && image.slice_border > 0 && !image.preserve_aspect) {
    ImageDraw sliced = d;
    sliced.rect = rect;
    emit_sliced(out, sliced, image.slice_border);
    return;
  }
  out.quad(rect, kWholePicture, d.color);
}

}  // namespace fd
