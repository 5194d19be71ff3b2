#include "tools/portrait_pictures.h"

#include <algorithm>
#include <cmath>

namespace pictures {
namespace {

constexpr int kSize = 256;

enum class Cut { Short, Long, Pigtails };

// One member's looks, as the play scene's model has them (assets/materials, assets/scenes/main/family.json).
struct Sitter {
  const char* name;
  Colour backdrop, shirt, skin, hair;
  Cut cut;
  bool dots = false;  // the shirt's pattern
};

void portrait(Canvas& c, const Sitter& s) {
  const float mid = kSize / 2.0f;
  const Colour ink = hex(0x2e3136), lips = hex(0xb4534b);
  c.circle(mid, mid, mid - 2, s.backdrop);
  // Long hair falls behind the shoulders: drawn first.
  if (s.cut == Cut::Long) c.round_rect(mid - 62, 70, mid + 62, 190, 28, s.hair);
  // Shoulders and shirt, cut off by the round frame.
  const float frame = mid - 2;
  auto in_frame = [&](float x, float y) { return (x - mid) * (x - mid) + (y - mid) * (y - mid) < frame * frame; };
  c.fill([&](float x, float y) {
    const float dx = std::max(std::abs(x - mid) - 48, 0.0f), dy = std::max(226 - y, 0.0f);
    return in_frame(x, y) && y > 186 && dx * dx + dy * dy < 40 * 40;
  }, Box{0, 180, float(kSize), float(kSize)}, s.shirt);
  if (s.dots) {
    for (float x = mid - 64; x <= mid + 64; x += 32) {
      for (float y = 206; y <= 240; y += 28) {
        if (in_frame(x, y + 8)) c.circle(x, y, 7, hex(0xffffff));
      }
    }
  }
  c.rect(mid - 16, 160, mid + 16, 196, s.skin);  // neck
  if (s.cut == Cut::Pigtails) {
    c.circle(mid - 62, 104, 22, s.hair);
    c.circle(mid + 62, 104, 22, s.hair);
  }
  c.ellipse(mid, 112, 54, 60, s.skin);  // face
  // The hair's cap over the top and back of the head; long hair frames the face down the sides.
  c.ellipse(mid, 78, 58, 30, s.hair);
  c.rect(mid - 56, 78, mid + 56, 90, s.hair);
  if (s.cut == Cut::Long) {
    c.round_rect(mid - 64, 80, mid - 44, 170, 10, s.hair);
    c.round_rect(mid + 44, 80, mid + 64, 170, 10, s.hair);
  }
  c.ellipse(mid - 20, 114, 7, 8, ink);  // eyes
  c.ellipse(mid + 20, 114, 7, 8, ink);
  c.circle(mid - 18, 111, 2.2f, hex(0xffffff));
  c.circle(mid + 22, 111, 2.2f, hex(0xffffff));
  c.ellipse(mid, 130, 6, 7, hex(0xe0a888));  // nose
  c.capsule(mid - 14, 146, mid + 14, 146, 3.5f, lips);  // a smile
  c.ellipse(mid - 34, 136, 9, 6, hex(0xf0a0a0, 0.45f));  // cheeks
  c.ellipse(mid + 34, 136, 9, 6, hex(0xf0a0a0, 0.45f));
  c.ring(mid, mid, mid - 3, 6, hex(0xffffff, 0.9f));
}

}  // namespace

std::vector<NamedPicture> portrait_pictures() {
  const Sitter sitters[] = {
      {"portrait_father", hex(0xbfd8f2), hex(0x3f7fbf), hex(0xd9a27a), hex(0x3b2a22), Cut::Short},
      {"portrait_mother", hex(0xf6d3df), hex(0xe58fb0), hex(0xf4c9a8), hex(0xb8562e), Cut::Long},
      {"portrait_son", hex(0xfbe0c4), hex(0xf08a3c), hex(0xd9a27a), hex(0x3b2a22), Cut::Short},
      {"portrait_daughter", hex(0xfde6ee), hex(0xf7a8c8), hex(0xf4c9a8), hex(0xe3c07a), Cut::Pigtails, true},
  };
  std::vector<NamedPicture> out;
  for (const Sitter& s : sitters) {
    Canvas c(kSize, kSize);
    portrait(c, s);
    out.push_back({s.name, std::move(c)});
  }
  return out;
}

}  // namespace pictures
