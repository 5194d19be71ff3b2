#include "tools/icon_pictures.h"

#include <string>

#include "tools/picture_elements.h"

namespace pictures {
namespace {

// Drawn on a 256-unit grid and scaled, so every size is the same picture; the same shapes as
// packaging/familydays.svg, the scalable icon.
Canvas icon(int size) {
  Canvas c(size, size);
  float k = float(size) / 256.0f;
  // The tile: a warm evening sky over a lawn, inside a rounded square with a margin the theme expects.
  // The tile: a lawn under a warm evening sky, in a rounded square with the margin the themes expect.
  c.round_rect(8 * k, 8 * k, 248 * k, 248 * k, 48 * k, hex(0x5fae4e));
  c.round_rect(8 * k, 8 * k, 248 * k, 200 * k, 48 * k, hex(0xffb65c));
  c.rect(8 * k, 120 * k, 248 * k, 176 * k, hex(0xffb65c));
  c.circle(196 * k, 62 * k, 22 * k, hex(0xfff3c4));
  // The house: roof, walls, a door with a heart.
  c.triangle(52 * k, 116 * k, 204 * k, 116 * k, 128 * k, 44 * k, hex(0xd2553f));
  c.rect(70 * k, 114 * k, 186 * k, 186 * k, hex(0xf6e3c6));
  c.round_rect(112 * k, 136 * k, 144 * k, 186 * k, 6 * k, hex(0x2f8f8a));
  heart(c, 128 * k, 156 * k, 9 * k, hex(0xe0557a));
  c.rect(80 * k, 128 * k, 102 * k, 150 * k, hex(0x9ad3f0));
  c.rect(154 * k, 128 * k, 176 * k, 150 * k, hex(0x9ad3f0));
  return c;
}

}  // namespace

std::vector<NamedPicture> icon_pictures() {
  std::vector<NamedPicture> out;
  for (int size : {48, 128, 256}) out.push_back({"icon_" + std::to_string(size), icon(size)});
  return out;
}

}  // namespace pictures
