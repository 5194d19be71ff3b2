/*
 * Composes the parts of a scene, from backdrops to people and small props, out of Canvas shapes.
 * Nothing is kept between calls: a function turns a position and a size into pixel coordinates and
 * paints at once. Later shapes cover earlier ones, so statement order decides what is in front,
 * and the backdrops (sky_and_grass, room) have to be painted before what stands in them. For
 * standing things, x is usually the middle, y the ground line and s the pixels per unit, with
 * heights written as y minus a multiple of s because y grows downwards.
 */
#include "tools/picture_elements.h"

#include <cmath>

namespace pictures {
namespace {

constexpr float kPi = 3.14159265f;
const Colour kWhite = hex(0xffffff);
const Colour kOutline = hex(0x2b2b3a, 0.9f);

}  // namespace

// The gradient ends at the horizon and stays flat below it, where the grass then covers it.
void sky_and_grass(Canvas& c, float horizon, Colour top, Colour bottom, Colour grass) {
  c.vertical_gradient(0, horizon, top, bottom);
  // A quarter of the sky's lower colour makes the distant grass look hazy.
  Colour far_grass = mix(grass, bottom, 0.25f);
  c.rect(0, horizon, float(c.width()), float(c.height()), far_grass);
  // Grass runs from hazy at the horizon to full colour at the bottom edge: with the horizon at 300
  // on a canvas 600 high, row 450 is an even mix.
  c.fill([&](float, float y) { return y >= horizon; }, {0, horizon, float(c.width()), float(c.height())},
         [&](float, float y) { return mix(far_grass, grass, std::min(1.0f, (y - horizon) / (float(c.height()) - horizon))); });
}

void sun(Canvas& c, float x, float y, float r) {
  // Halos of 2.05r, 1.7r and 1.35r overlap, so the glow builds up inwards: 12% at the outside,
  // about 32% (1 - 0.88^3) next to the disc.
  for (int i = 3; i >= 1; --i) c.circle(x, y, r * (1 + 0.35f * float(i)), hex(0xfff2a8, 0.12f));
  c.circle(x, y, r, hex(0xffd84a));
}

void moon_and_stars(Canvas& c, float x, float y, float r) {
  c.circle(x, y, r, hex(0xfdf3c8));
  // A second disc, up and to the right, bites the moon into a crescent. It also reaches beyond the
  // moon, so the sky there has to be close to this colour or the disc shows.
  c.circle(x + r * 0.45f, y - r * 0.25f, r * 0.85f, hex(0x1d2456));
  // Positions are shares of the canvas, so the pattern stretches with it and ignores where the
  // moon is.
  const float stars[][2] = {{0.1f, 0.1f}, {0.3f, 0.2f}, {0.5f, 0.08f}, {0.65f, 0.25f}, {0.85f, 0.12f}, {0.2f, 0.32f}};
  for (auto& p : stars) star(c, p[0] * float(c.width()), p[1] * float(c.height()), float(c.height()) * 0.015f, hex(0xfff6c0));
}

// y is the middle of the wide base; the puffs rise to 1.25s above it. At 92% opacity the overlaps
// come to over 99%, so the seams hardly show.
void cloud(Canvas& c, float x, float y, float s) {
  Colour w = hex(0xffffff, 0.92f);
  c.ellipse(x, y, 1.6f * s, 0.55f * s, w);
  c.circle(x - 0.6f * s, y - 0.3f * s, 0.55f * s, w);
  c.circle(x + 0.3f * s, y - 0.5f * s, 0.75f * s, w);
}

void road(Canvas& c, float y0, float y1) {
  float w = float(c.width());
  // Three pixels wider than the tarmac on both sides; what the next rectangle leaves uncovered is
  // the kerb.
  c.rect(0, y0 - 3, w, y1 + 3, hex(0xc9c2b0));
  c.rect(0, y0, w, y1, hex(0x5d6068));
  float mid = (y0 + y1) / 2, dash = (y1 - y0) * 0.06f;
  // `dash` is both half the height and the corner radius, which rounds the ends fully. A road from
  // 500 to 600 gets marks 12 high and 32 long with gaps of 28; one that crosses the right edge is
  // clipped by fill.
  for (float x = 10; x < w; x += 60) c.round_rect(x, mid - dash, x + 32, mid + dash, dash, hex(0xf4f1e6));
}

// The frame and bars are fixed in pixels and do not scale with the window.
void window_frame(Canvas& c, float x0, float y0, float x1, float y1) {
  c.round_rect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, 3, kWhite);
  // The test accepts every point, so the box alone limits the glass and it fills whole pixels. It
  // can spill almost two pixels past x1 and y1, which the three-pixel frame underneath absorbs.
  c.fill([&](float, float) { return true; }, {x0, y0, x1, y1}, [&](float, float y) {
    return mix(hex(0x9fd8f5), hex(0xd8f1ff), (y - y0) / std::max(1.0f, y1 - y0));
  });
  c.rect((x0 + x1) / 2 - 1.5f, y0, (x0 + x1) / 2 + 1.5f, y1, kWhite);
  c.rect(x0, (y0 + y1) / 2 - 1.5f, x1, (y0 + y1) / 2 + 1.5f, kWhite);
}

// With s = 40 the walls are 168 wide and 104 high, and the roof's tip is 180 above the ground.
void house(Canvas& c, float x, float y, float s) {
  float w = 4.2f * s, h = 2.6f * s;
  c.shadow(x, y, w * 0.6f, 0.25f * s, 0.5f);
  c.rect(x - w / 2, y - h, x + w / 2, y, hex(0xf6e3c6));
  c.rect(x - w / 2, y - 0.25f * s, x + w / 2, y, hex(0xd9c0a0));
  c.triangle(x - w / 2 - 0.35f * s, y - h, x + w / 2 + 0.35f * s, y - h, x, y - h - 1.9f * s, hex(0xd2553f));
  // Painted after the roof, with both lower corners inside the roof's slope, so no sky shows under
  // the chimney.
  c.rect(x + 0.9f * s, y - h - 1.6f * s, x + 1.3f * s, y - h - 0.6f * s, hex(0x9c4a3a));
  c.round_rect(x - 0.45f * s, y - 1.6f * s, x + 0.45f * s, y, 0.2f * s, hex(0x7b4b2a));
  c.circle(x + 0.28f * s, y - 0.8f * s, 0.07f * s, hex(0xf2c14e));
  window_frame(c, x - 1.8f * s, y - 2.0f * s, x - 0.9f * s, y - 1.1f * s);
  window_frame(c, x + 0.9f * s, y - 2.0f * s, x + 1.8f * s, y - 1.1f * s);
}

void school(Canvas& c, float x, float y, float s) {
  float w = 6.0f * s, h = 3.2f * s;
  c.shadow(x, y, w * 0.55f, 0.25f * s, 0.5f);
  c.rect(x - w / 2, y - h, x + w / 2, y, hex(0xe9b98a));
  c.rect(x - w / 2 - 0.2f * s, y - h - 0.3f * s, x + w / 2 + 0.2f * s, y - h, hex(0x8a4f3a));
  // The tower has the wall's colour and meets it at y - h, so the two read as one building.
  c.rect(x - 0.9f * s, y - h - 1.3f * s, x + 0.9f * s, y - h, hex(0xe9b98a));
  c.triangle(x - 1.1f * s, y - h - 1.3f * s, x + 1.1f * s, y - h - 1.3f * s, x, y - h - 2.1f * s, hex(0x8a4f3a));
  c.circle(x, y - h - 0.65f * s, 0.45f * s, kWhite);
  // The longer hand points up and the shorter one right: three o'clock.
  c.capsule(x, y - h - 0.65f * s, x, y - h - 0.95f * s, 0.05f * s, kOutline);
  c.capsule(x, y - h - 0.65f * s, x + 0.22f * s, y - h - 0.65f * s, 0.05f * s, kOutline);
  for (int i = 0; i < 4; ++i) {
    float wx = x - w / 2 + 0.5f * s + float(i) * 1.45f * s;
    // Slot 2 would begin at x + 0.4s, directly over the door, which spans 0.25s to 1.35s; the
    // other three keep their even spacing.
    if (i == 2) continue;
    window_frame(c, wx, y - 2.6f * s, wx + 0.9f * s, y - 1.7f * s);
  }
  c.round_rect(x + 0.25f * s, y - 1.5f * s, x + 1.35f * s, y, 0.15f * s, hex(0x3f6fb5));
  // Sits under the two left-hand windows, to the left of the door; y is the text's baseline.
  c.text("SCHOOL", x - 1.5f * s, y - 0.55f * s, 0.55f * s, hex(0x6b3a2a), Align::Centre);
}

void shop(Canvas& c, float x, float y, float s, Colour awning, const char* sign) {
  float w = 4.0f * s, h = 2.8f * s;
  c.shadow(x, y, w * 0.55f, 0.22f * s, 0.5f);
  c.rect(x - w / 2, y - h, x + w / 2, y, hex(0xf3efe6));
  c.round_rect(x - w / 2 - 0.1f * s, y - h - 0.7f * s, x + w / 2 + 0.1f * s, y - h + 0.05f * s, 0.12f * s, awning);
  // The sign is centred but not shrunk to fit, so it has to be short enough for the board, 4.2s
  // wide.
  c.text(sign, x, y - h - 0.18f * s, 0.5f * s, kWhite, Align::Centre);
  for (int i = 0; i < 6; ++i) {
    float sx = x - w / 2 + float(i) * w / 6;
    // Stripes are half as wide as their spacing, so the wall shows between them: with s = 60 they
    // are 20 wide and start every 40.
    c.rect(sx, y - h + 0.05f * s, sx + w / 12, y - h + 0.45f * s, i % 2 ? kWhite : awning);
  }
  window_frame(c, x - 1.7f * s, y - 2.1f * s, x - 0.2f * s, y - 0.9f * s);
  c.round_rect(x + 0.4f * s, y - 1.7f * s, x + 1.4f * s, y, 0.1f * s, hex(0x6f8fa8));
}

void tree(Canvas& c, float x, float y, float s) {
  c.shadow(x, y, 0.9f * s, 0.18f * s, 0.5f);
  // The trunk runs up behind the crown, whose lower edge is at y - 1.15s, so its top end is
  // hidden.
  c.round_rect(x - 0.14f * s, y - 1.4f * s, x + 0.14f * s, y, 0.08f * s, hex(0x8a5a35));
  c.circle(x, y - 2.0f * s, 0.85f * s, hex(0x3f9a47));
  c.circle(x - 0.55f * s, y - 1.6f * s, 0.6f * s, hex(0x4aab52));
  c.circle(x + 0.55f * s, y - 1.65f * s, 0.62f * s, hex(0x368a3f));
  // The highlight is slightly transparent and comes last, so it tints the leaves below it.
  c.circle(x - 0.25f * s, y - 2.3f * s, 0.35f * s, hex(0x62c46a, 0.8f));
}

void bush(Canvas& c, float x, float y, float s) {
  // Reaches 0.1s below y, which sets the bush into the ground.
  c.ellipse(x, y - 0.3f * s, 0.7f * s, 0.4f * s, hex(0x3f9446));
  c.circle(x - 0.3f * s, y - 0.45f * s, 0.3f * s, hex(0x52ad57));
}

void fence(Canvas& c, float x0, float x1, float y, float s) {
  c.rect(x0, y - 0.55f * s, x1, y - 0.45f * s, kWhite);
  c.rect(x0, y - 0.25f * s, x1, y - 0.15f * s, kWhite);
  // Posts start at x0 and stop at or before x1, so the rails may run on past the last one: with s
  // = 40, from 0 to 100, the last post stands at 90. s must be above zero or the loop would not
  // end.
  for (float x = x0; x <= x1; x += 0.45f * s) {
    c.rect(x - 0.07f * s, y - 0.75f * s, x + 0.07f * s, y, kWhite);
    c.triangle(x - 0.07f * s, y - 0.75f * s, x + 0.07f * s, y - 0.75f * s, x, y - 0.87f * s, kWhite);
  }
}

void car(Canvas& c, float x, float y, float s, Colour body, bool left) {
  float d = left ? -1.0f : 1.0f;
  // Maps car units, with the front at +2, to canvas x, mirrored when the car faces left.
  auto X = [&](float u) { return x + d * u * s; };
  c.shadow(x, y, 2.2f * s, 0.22f * s, 0.6f);
  // Mirroring swaps the two sides, and round_rect needs the smaller x first. Facing left at x =
  // 100 with s = 20, the headlight's 1.65 and 2.0 become 67 and 60.
  c.round_rect(std::min(X(-2.0f), X(2.0f)), y - 1.05f * s, std::max(X(-2.0f), X(2.0f)), y - 0.3f * s, 0.3f * s, body);
  c.round_rect(std::min(X(-1.2f), X(0.9f)), y - 1.75f * s, std::max(X(-1.2f), X(0.9f)), y - 0.9f * s, 0.35f * s, body);
  Colour glass = hex(0xbfe6f7);
  c.round_rect(std::min(X(-1.0f), X(-0.2f)), y - 1.6f * s, std::max(X(-1.0f), X(-0.2f)), y - 1.05f * s, 0.12f * s, glass);
  // The 0.15s left between the two panes stays in the body colour and reads as the door pillar.
  c.round_rect(std::min(X(-0.05f), X(0.72f)), y - 1.6f * s, std::max(X(-0.05f), X(0.72f)), y - 1.05f * s, 0.12f * s, glass);
  c.round_rect(std::min(X(1.65f), X(2.0f)), y - 0.9f * s, std::max(X(1.65f), X(2.0f)), y - 0.7f * s, 0.08f * s, hex(0xfff2a0));
  for (float u : {-1.2f, 1.2f}) {
    // Wheels go over the body and reach 0.12s below y, so the tyres sit a little lower than the
    // shadow's centre.
    c.circle(X(u), y - 0.3f * s, 0.42f * s, hex(0x26262e));
    c.circle(X(u), y - 0.3f * s, 0.2f * s, hex(0xc8ccd4));
  }
}

// The four family members are filled in by position, so the values must follow the order of
// Person's fields. Heights share one unit: drawn with the same s, the son at 1.2 is two thirds of
// the father's 1.8.
Person father() { return {hex(0x3d7dd8), hex(0x34405a), hex(0xf1c9a5), hex(0x4a3426), 1.8f, false, false}; }
Person mother() { return {hex(0xe0558f), hex(0x5b4a7a), hex(0xf3cfae), hex(0x8a4a24), 1.68f, true, true}; }
Person son() { return {hex(0x45b36b), hex(0x3b5a8a), hex(0xf1c9a5), hex(0x3a2a1e), 1.2f, false, false}; }
Person daughter() { return {hex(0xf2a43a), hex(0xb05aa8), hex(0xf3cfae), hex(0xa85a2a), 1.1f, true, true}; }

// y is the ground under the feet, and every body part is a share of h, so children are scaled-down
// adults. The hair ends at about 0.998h, which makes p.height the full figure.
void person(Canvas& c, float x, float y, float s, const Person& p, bool wave) {
  float h = p.height * s;
  // For height 1.8 and s = 100, h is 180: the head's radius is 21.6, the shoulders are 133.2 and
  // the hips 81 above the ground, and a limb's radius is 9.9.
  float head = h * 0.12f, shoulder = y - h * 0.74f, hip = y - h * 0.45f, limb = h * 0.055f;
  c.shadow(x, y, h * 0.2f, h * 0.04f, 0.45f);
  if (p.skirt) {
    // The skirt takes the trousers' colour. Its pointed top ends up behind the shirt, which is
    // painted later.
    c.triangle(x - h * 0.17f, hip + h * 0.12f, x + h * 0.17f, hip + h * 0.12f, x, hip - h * 0.12f, p.trousers);
    c.capsule(x - h * 0.06f, hip + h * 0.12f, x - h * 0.06f, y - limb, limb * 0.8f, p.skin);
    c.capsule(x + h * 0.06f, hip + h * 0.12f, x + h * 0.06f, y - limb, limb * 0.8f, p.skin);
  } else {
    // Legs stop one limb radius above y because the capsule's round end adds that much again.
    c.capsule(x - h * 0.06f, hip, x - h * 0.07f, y - limb, limb, p.trousers);
    c.capsule(x + h * 0.06f, hip, x + h * 0.07f, y - limb, limb, p.trousers);
  }
  c.ellipse(x - h * 0.08f, y - limb * 0.5f, limb * 1.4f, limb * 0.7f, hex(0x2d2d35));
  c.ellipse(x + h * 0.08f, y - limb * 0.5f, limb * 1.4f, limb * 0.7f, hex(0x2d2d35));
  // Arms come before the torso so that their shoulder ends are tucked under the shirt.
  c.capsule(x - h * 0.15f, shoulder + limb, x - h * 0.19f, hip + h * 0.02f, limb * 0.85f, p.shirt);
  if (wave) {
    // The arm on the viewer's right goes up and outwards, with the hand beside the head instead of
    // at the hip.
    c.capsule(x + h * 0.15f, shoulder + limb, x + h * 0.28f, shoulder - h * 0.18f, limb * 0.85f, p.shirt);
    c.circle(x + h * 0.29f, shoulder - h * 0.2f, limb, p.skin);
  } else {
    c.capsule(x + h * 0.15f, shoulder + limb, x + h * 0.19f, hip + h * 0.02f, limb * 0.85f, p.shirt);
    c.circle(x + h * 0.19f, hip + h * 0.04f, limb, p.skin);
  }
  c.circle(x - h * 0.19f, hip + h * 0.04f, limb, p.skin);
  // Covers the inner ends of the arms and the top of the legs or skirt, so it has to follow them.
  c.round_rect(x - h * 0.16f, shoulder, x + h * 0.16f, hip + h * 0.04f, h * 0.08f, p.shirt);
  float hy = shoulder - head * 1.05f;
  // Hair hanging behind the face must be painted before the head; it reaches just below the
  // shoulder line, over the shirt.
  if (p.long_hair) c.round_rect(x - head * 1.05f, hy - head * 0.6f, x + head * 1.05f, hy + head * 1.25f, head * 0.6f, p.hair);
  c.circle(x, hy, head, p.skin);
  // The cap of hair ends level with the head's centre, so the eyes, which slightly overlap it, are
  // painted afterwards.
  c.ellipse(x, hy - head * 0.55f, head * 1.02f, head * 0.55f, p.hair);
  c.circle(x - head * 0.35f, hy + head * 0.05f, head * 0.12f, hex(0x2b2b3a));
  c.circle(x + head * 0.35f, hy + head * 0.05f, head * 0.12f, hex(0x2b2b3a));
  c.capsule(x - head * 0.25f, hy + head * 0.45f, x + head * 0.25f, hy + head * 0.45f, head * 0.07f, hex(0xb5524a));
  c.circle(x - head * 0.6f, hy + head * 0.35f, head * 0.16f, hex(0xf28b8b, 0.5f));
  c.circle(x + head * 0.6f, hy + head * 0.35f, head * 0.16f, hex(0xf28b8b, 0.5f));
}

// Faces left, with the head at x - 0.4s and the tail on the right. Body, head, ears and tail share
// one colour and merge into a single outline.
void cat(Canvas& c, float x, float y, float s, Colour coat) {
  c.shadow(x, y, 0.55f * s, 0.1f * s, 0.4f);
  c.capsule(x + 0.45f * s, y - 0.35f * s, x + 0.75f * s, y - 0.95f * s, 0.07f * s, coat);
  c.ellipse(x, y - 0.35f * s, 0.5f * s, 0.32f * s, coat);
  c.circle(x - 0.4f * s, y - 0.75f * s, 0.28f * s, coat);
  // The base corners of both ears lie inside the head's circle, so no gap opens between them.
  c.triangle(x - 0.64f * s, y - 0.85f * s, x - 0.46f * s, y - 0.98f * s, x - 0.6f * s, y - 1.15f * s, coat);
  c.triangle(x - 0.34f * s, y - 0.98f * s, x - 0.16f * s, y - 0.85f * s, x - 0.2f * s, y - 1.15f * s, coat);
  c.circle(x - 0.5f * s, y - 0.78f * s, 0.05f * s, hex(0x3a8a3a));
  c.circle(x - 0.3f * s, y - 0.78f * s, 0.05f * s, hex(0x3a8a3a));
  c.circle(x - 0.4f * s, y - 0.68f * s, 0.03f * s, hex(0xe07a8a));
}

// Here y is the ball's centre, not the ground, so the shadow is placed one radius lower.
void ball(Canvas& c, float x, float y, float r) {
  c.shadow(x, y + r, r, r * 0.25f, 0.5f);
  c.circle(x, y, r, kWhite);
  c.circle(x, y, r * 0.35f, hex(0x2b2b35));
  for (int i = 0; i < 5; ++i) {
    // Steps of 72 degrees starting at -90, which is straight up because y grows downwards.
    float a = float(i) * 2 * kPi / 5 - kPi / 2;
    // Patches reach 1.02r, just over the rim, as if they wrapped around the ball; the outline then
    // goes on top.
    c.circle(x + std::cos(a) * r * 0.82f, y + std::sin(a) * r * 0.82f, r * 0.2f, hex(0x2b2b35));
  }
  c.ring(x, y, r, r * 0.06f, kOutline);
}

void goal(Canvas& c, float x, float y, float s) {
  Colour net = hex(0xffffff, 0.35f);
  // Strings are one pixel wide whatever the scale. Steps of 0.25 are exact in binary, so the last
  // of the 13 lands on the right-hand post.
  for (float u = -1.5f; u <= 1.5f; u += 0.25f) c.rect(x + u * s - 0.5f, y - 1.4f * s, x + u * s + 0.5f, y, net);
  for (float v = 0; v <= 1.4f; v += 0.25f) c.rect(x - 1.5f * s, y - v * s - 0.5f, x + 1.5f * s, y - v * s + 0.5f, net);
  // Posts and crossbar come last to cover the ends of the net.
  c.capsule(x - 1.5f * s, y, x - 1.5f * s, y - 1.45f * s, 0.07f * s, kWhite);
  c.capsule(x + 1.5f * s, y, x + 1.5f * s, y - 1.45f * s, 0.07f * s, kWhite);
  c.capsule(x - 1.5f * s, y - 1.45f * s, x + 1.5f * s, y - 1.45f * s, 0.07f * s, kWhite);
}

void cake(Canvas& c, float x, float y, float s) {
  c.shadow(x, y, 0.9f * s, 0.12f * s, 0.4f);
  c.ellipse(x, y - 0.05f * s, 0.95f * s, 0.14f * s, hex(0xe8e8ee));
  c.round_rect(x - 0.75f * s, y - 0.7f * s, x + 0.75f * s, y - 0.05f * s, 0.12f * s, hex(0xf7a8c4));
  c.round_rect(x - 0.5f * s, y - 1.2f * s, x + 0.5f * s, y - 0.65f * s, 0.1f * s, hex(0xfbe0ea));
  // Adding 0.3f repeatedly can land slightly above 0.6, so the limit of 0.61 makes sure of the
  // fifth dot. The row hides the joint between the tiers.
  for (float u = -0.6f; u <= 0.61f; u += 0.3f) c.circle(x + u * s, y - 0.68f * s, 0.09f * s, kWhite);
  for (float u : {-0.3f, 0.0f, 0.3f}) {
    c.rect(x + u * s - 0.04f * s, y - 1.5f * s, x + u * s + 0.04f * s, y - 1.2f * s, hex(0x7ab8f5));
    // The flame's lower tip is at y - 1.5s, exactly where the candle ends.
    c.ellipse(x + u * s, y - 1.6f * s, 0.06f * s, 0.1f * s, hex(0xffc83a));
  }
}

// x and y mark the lower end of the string, where a hand would hold it; the balloon floats above
// and a little to the right.
void balloon(Canvas& c, float x, float y, float s, Colour colour) {
  c.capsule(x, y, x + 0.1f * s, y - 1.2f * s, 0.015f * s, hex(0x6a6a6a));
  // The lower edge is at y - 1.15s, so it covers the top of the string.
  c.ellipse(x + 0.1f * s, y - 1.6f * s, 0.35f * s, 0.45f * s, colour);
  c.ellipse(x, y - 1.75f * s, 0.08f * s, 0.12f * s, hex(0xffffff, 0.5f));
}

void table(Canvas& c, float x, float y, float s) {
  c.shadow(x, y, 1.1f * s, 0.12f * s, 0.4f);
  c.rect(x - 0.9f * s, y - 0.75f * s, x - 0.78f * s, y, hex(0x8a5a35));
  c.rect(x + 0.78f * s, y - 0.75f * s, x + 0.9f * s, y, hex(0x8a5a35));
  // Overlaps the tops of the legs. Its upper edge, y - 0.85s, is the height for things placed on
  // the table.
  c.round_rect(x - 1.1f * s, y - 0.85f * s, x + 1.1f * s, y - 0.7f * s, 0.05f * s, hex(0xb07a48));
}

// y is the plate's own centre rather than a ground line, so the caller passes the height of the
// surface it lies on.
void plate_of_food(Canvas& c, float x, float y, float s) {
  c.ellipse(x, y, 0.4f * s, 0.1f * s, kWhite);
  c.ellipse(x - 0.1f * s, y - 0.07f * s, 0.16f * s, 0.08f * s, hex(0xf2d04a));
  c.ellipse(x + 0.14f * s, y - 0.06f * s, 0.12f * s, 0.07f * s, hex(0x5ab04a));
  c.circle(x + 0.02f * s, y - 0.1f * s, 0.07f * s, hex(0xd8553a));
}

// Stacked from the bottom up: bun, patty, lettuce, cheese and the domed top.
void burger(Canvas& c, float x, float y, float s) {
  c.ellipse(x, y - 0.1f * s, 0.5f * s, 0.12f * s, hex(0xd89a4a));
  c.round_rect(x - 0.5f * s, y - 0.3f * s, x + 0.5f * s, y - 0.15f * s, 0.07f * s, hex(0x6a3a22));
  c.round_rect(x - 0.55f * s, y - 0.38f * s, x + 0.55f * s, y - 0.28f * s, 0.05f * s, hex(0x6cc04a));
  c.round_rect(x - 0.5f * s, y - 0.43f * s, x + 0.5f * s, y - 0.36f * s, 0.03f * s, hex(0xf7c83a));
  c.fill([&](float px, float py) {
    float u = (px - x) / (0.5f * s), v = (py - (y - 0.45f * s)) / (0.38f * s);
    // Keeps the upper half of an ellipse, which gives the bun its flat underside; v is negative
    // above the centre.
    return v <= 0 && u * u + v * v <= 1;
  }, {x - 0.5f * s, y - 0.85f * s, x + 0.5f * s, y - 0.45f * s}, hex(0xe2a552));
  for (float u : {-0.25f, 0.0f, 0.22f}) c.ellipse(x + u * s, y - 0.68f * s, 0.04f * s, 0.02f * s, hex(0xfff3d0));
}

void stove(Canvas& c, float x, float y, float s) {
  c.rect(x - 0.6f * s, y - 0.9f * s, x + 0.6f * s, y, hex(0xe8e9ee));
  c.round_rect(x - 0.45f * s, y - 0.65f * s, x + 0.45f * s, y - 0.15f * s, 0.05f * s, hex(0x4a4d57));
  c.rect(x - 0.65f * s, y - 0.95f * s, x + 0.65f * s, y - 0.88f * s, hex(0x9aa0ab));
  c.ellipse(x - 0.2f * s, y - 1.0f * s, 0.3f * s, 0.06f * s, hex(0x33353d));
  // The pot covers the upper part of the dark ring beneath it, and its handle is added afterwards.
  c.round_rect(x - 0.45f * s, y - 1.2f * s, x + 0.05f * s, y - 1.0f * s, 0.05f * s, hex(0xd24a3a));
  c.capsule(x + 0.05f * s, y - 1.1f * s, x + 0.35f * s, y - 1.15f * s, 0.03f * s, hex(0x33353d));
  // Two translucent strokes of steam start above the pot and lean to the right.
  for (float u : {-0.3f, -0.15f}) c.capsule(x + u * s, y - 1.3f * s, x + (u + 0.05f) * s, y - 1.6f * s, 0.03f * s, hex(0xffffff, 0.6f));
}

void sofa(Canvas& c, float x, float y, float s, Colour colour) {
  c.shadow(x, y, 1.4f * s, 0.12f * s, 0.4f);
  // The back is 15% darker than the seat, which keeps them apart although they overlap; seat and
  // arms share the plain colour.
  c.round_rect(x - 1.3f * s, y - 1.1f * s, x + 1.3f * s, y - 0.3f * s, 0.2f * s, mix(colour, hex(0x000000), 0.15f));
  c.round_rect(x - 1.4f * s, y - 0.65f * s, x + 1.4f * s, y - 0.1f * s, 0.18f * s, colour);
  c.round_rect(x - 1.55f * s, y - 0.85f * s, x - 1.15f * s, y - 0.1f * s, 0.15f * s, colour);
  c.round_rect(x + 1.15f * s, y - 0.85f * s, x + 1.55f * s, y - 0.1f * s, 0.15f * s, colour);
  c.rect(x - 1.3f * s, y - 0.1f * s, x - 1.2f * s, y, hex(0x5a3a22));
  c.rect(x + 1.2f * s, y - 0.1f * s, x + 1.3f * s, y, hex(0x5a3a22));
}

void bubbles(Canvas& c, float x, float y, float s) {
  // Each row is x, y and radius in units of s: four large bubbles that overlap in a band, then
  // three small ones floating above.
  const float at[][3] = {{-0.9f, 0, 0.3f}, {-0.4f, -0.15f, 0.4f}, {0.2f, -0.05f, 0.35f}, {0.7f, -0.1f, 0.3f},
                         {-0.1f, -0.55f, 0.18f}, {0.5f, -0.6f, 0.12f}, {-0.6f, -0.7f, 0.1f}};
  for (auto& b : at) {
    c.circle(x + b[0] * s, y + b[1] * s, b[2] * s, hex(0xffffff, 0.85f));
    // The glint sits up and to the left by 30% of the radius: with s = 50 a 20-pixel bubble gets a
    // 5-pixel glint moved by 6 both ways.
    c.circle(x + (b[0] - b[2] * 0.3f) * s, y + (b[1] - b[2] * 0.3f) * s, b[2] * 0.25f * s, hex(0xffffff));
  }
}

void bathtub(Canvas& c, float x, float y, float s) {
  c.rect(x - 1.1f * s, y - 0.15f * s, x - 0.95f * s, y, hex(0xc8a24a));
  c.rect(x + 0.95f * s, y - 0.15f * s, x + 1.1f * s, y, hex(0xc8a24a));
  c.round_rect(x - 1.3f * s, y - 0.85f * s, x + 1.3f * s, y - 0.12f * s, 0.3f * s, kWhite);
  c.rect(x - 1.35f * s, y - 0.9f * s, x + 1.35f * s, y - 0.8f * s, hex(0xdfe6ee));
  // At 0.6 of the scale the foam spans x - 0.72s to x + 0.6s, inside the tub's width; coming last,
  // it spills over the front of the rim.
  bubbles(c, x, y - 0.95f * s, s * 0.6f);
}

void board(Canvas& c, float x, float y, float s, const char* text) {
  c.rect(x - 0.05f * s, y - 0.9f * s, x + 0.05f * s, y, hex(0x8a5a35));
  c.round_rect(x - 1.3f * s, y - 2.3f * s, x + 1.3f * s, y - 0.8f * s, 0.08f * s, hex(0x8a5a35));
  c.rect(x - 1.2f * s, y - 2.2f * s, x + 1.2f * s, y - 0.9f * s, hex(0x2f5e46));
  // One centred line without wrapping, so the text has to fit the 2.4s of green.
  c.text(text, x, y - 1.4f * s, 0.5f * s, hex(0xf4f1e6), Align::Centre);
}

void hurdle(Canvas& c, float x, float y, float s) {
  c.rect(x - 0.6f * s, y - 0.7f * s, x - 0.52f * s, y, kWhite);
  c.rect(x + 0.52f * s, y - 0.7f * s, x + 0.6f * s, y, kWhite);
  for (int i = 0; i < 4; ++i) {
    // Four sections of 0.3s add up to 1.2s, the exact distance between the outer sides of the
    // posts.
    float x0 = x - 0.6f * s + float(i) * 0.3f * s;
    c.rect(x0, y - 0.75f * s, x0 + 0.3f * s, y - 0.6f * s, i % 2 ? kWhite : hex(0xd8443a));
  }
}

void finish_flag(Canvas& c, float x, float y, float s) {
  c.rect(x - 0.04f * s, y - 2.0f * s, x + 0.04f * s, y, hex(0x5a5a5a));
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Row plus column alternates the squares both ways, starting dark next to the top of the
      // pole.
      Colour k = (row + col) % 2 ? kWhite : hex(0x22222a);
      float x0 = x + 0.04f * s + float(col) * 0.2f * s, y0 = y - 2.0f * s + float(row) * 0.2f * s;
      c.rect(x0, y0, x0 + 0.2f * s, y0 + 0.2f * s, k);
    }
  }
}

void shopping_bag(Canvas& c, float x, float y, float s) {
  // The ring is centred on the bag's upper edge, so the bag painted next hides its lower half and
  // leaves a handle.
  c.ring(x, y - 0.7f * s, 0.2f * s, 0.05f * s, hex(0x8a5a35));
  c.round_rect(x - 0.35f * s, y - 0.7f * s, x + 0.35f * s, y, 0.05f * s, hex(0xd9a86a));
  c.circle(x - 0.12f * s, y - 0.78f * s, 0.12f * s, hex(0x5ab04a));
  c.circle(x + 0.12f * s, y - 0.8f * s, 0.1f * s, hex(0xe0553a));
}

void apple(Canvas& c, float x, float y, float r, Colour colour) {
  // Two overlapping circles leave the dip at the top where the stalk sits; together they are 2.2r
  // wide.
  c.circle(x - r * 0.35f, y, r * 0.75f, colour);
  c.circle(x + r * 0.35f, y, r * 0.75f, colour);
  c.capsule(x, y - r * 0.7f, x + r * 0.1f, y - r * 1.1f, r * 0.08f, hex(0x6a4a2a));
  c.ellipse(x + r * 0.35f, y - r * 0.95f, r * 0.3f, r * 0.14f, hex(0x5ab04a));
  c.circle(x - r * 0.4f, y - r * 0.3f, r * 0.18f, hex(0xffffff, 0.5f));
}

// x and y are the middle of the note's head; the stem ends flush with the head's right side.
void note(Canvas& c, float x, float y, float s, Colour colour) {
  c.ellipse(x, y, 0.22f * s, 0.16f * s, colour);
  c.rect(x + 0.15f * s, y - 0.9f * s, x + 0.22f * s, y, colour);
  c.triangle(x + 0.22f * s, y - 0.9f * s, x + 0.55f * s, y - 0.6f * s, x + 0.22f * s, y - 0.6f * s, colour);
}

// Two lobes and a triangle that comes to a point at y + r. The parts overlap, so a translucent
// colour would look stronger there.
void heart(Canvas& c, float x, float y, float r, Colour colour) {
  c.circle(x - r * 0.5f, y - r * 0.2f, r * 0.55f, colour);
  c.circle(x + r * 0.5f, y - r * 0.2f, r * 0.55f, colour);
  c.triangle(x - r * 1.02f, y, x + r * 1.02f, y, x, y + r * 1.0f, colour);
}

void star(Canvas& c, float x, float y, float r, Colour colour) {
  std::vector<float> xy;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, alternating between r and 0.45r, with the first pointing up.
    // For r = 10 they begin at (x, y - 10) and about (x + 2.6, y - 3.6).
    float a = float(i) * kPi / 5 - kPi / 2, k = i % 2 ? 0.45f : 1.0f;
    xy.push_back(x + std::cos(a) * r * k);
    xy.push_back(y + std::sin(a) * r * k);
  }
  // Filled as one polygon, so a translucent colour stays even.
  c.polygon(xy, colour);
}

void paw(Canvas& c, float x, float y, float r, Colour colour) {
  c.ellipse(x, y + r * 0.3f, r * 0.55f, r * 0.45f, colour);
  const float toes[][2] = {{-0.55f, -0.35f}, {-0.2f, -0.7f}, {0.2f, -0.7f}, {0.55f, -0.35f}};
  // The toes are mirrored about x, with the inner pair set higher than the outer one.
  for (auto& t : toes) c.circle(x + t[0] * r, y + t[1] * r, r * 0.22f, colour);
}

void room(Canvas& c, Colour wall, Colour floor, float floor_line) {
  float w = float(c.width()), h = float(c.height());
  c.vertical_gradient(0, floor_line, mix(wall, hex(0xffffff), 0.2f), wall);
  c.fill([&](float, float y) { return y >= floor_line; }, {0, floor_line, w, h},
         [&](float, float y) { return mix(floor, mix(floor, hex(0x000000), 0.2f), (y - floor_line) / (h - floor_line)); });
  // The four-pixel skirting board lies on the wall side of the line and is painted last, over the
  // wall's gradient.
  c.rect(0, floor_line - 4, w, floor_line, mix(wall, hex(0x000000), 0.25f));
}

}  // namespace pictures
