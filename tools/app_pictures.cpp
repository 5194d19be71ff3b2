/*
 * Builds the named pictures of three apps, four control layouts and the logo, which make_pictures
 * saves as PNG files. A row of kApps carries an app's texts, colours and mascot function; banner,
 * rectangle, full and promo turn that row into four formats. Each of those opens its own canvas,
 * paints the background and then lays icon, texts and button over it. Order matters throughout,
 * because later shapes cover earlier ones. Positions are plain pixels of the canvas at hand, so a
 * changed canvas size means moving what stands on it.
 */
#include "tools/app_pictures.h"

#include <algorithm>

#include "tools/picture_elements.h"

namespace pictures {
namespace {

const Colour kWhite = hex(0xffffff);

// Rows of kApps fill these fields by position, so a new or moved field means changing the rows
// too.
struct App {
  const char* id;
  const char* name;
  const char* tagline;
  Colour top, bottom, button;
  // The size is a half-width rather than a full one: bus paints from cx - size to cx + size.
  void (*mascot)(Canvas&, float cx, float cy, float size);
};

void puppy(Canvas& c, float x, float y, float r) {
  Colour fur = hex(0xc8894a), dark = hex(0x7a4a2a);
  // Ears come before the head, which then hides their inner edges: they start 0.43r from the
  // middle and the head reaches 0.8r.
  c.ellipse(x - r * 0.75f, y - r * 0.05f, r * 0.32f, r * 0.6f, dark);
  c.ellipse(x + r * 0.75f, y - r * 0.05f, r * 0.32f, r * 0.6f, dark);
  c.circle(x, y, r * 0.8f, fur);
  c.ellipse(x, y + r * 0.3f, r * 0.45f, r * 0.35f, hex(0xf3dcc0));
  c.circle(x - r * 0.3f, y - r * 0.15f, r * 0.11f, hex(0x2b2b35));
  c.circle(x + r * 0.3f, y - r * 0.15f, r * 0.11f, hex(0x2b2b35));
  c.ellipse(x, y + r * 0.15f, r * 0.16f, r * 0.11f, hex(0x2b2b35));
  c.ellipse(x, y + r * 0.45f, r * 0.1f, r * 0.13f, hex(0xe0607a));
}

void chef(Canvas& c, float x, float y, float r) {
  cake(c, x, y + r * 0.8f, r * 0.75f);
  for (float u : {-0.35f, 0.0f, 0.35f}) c.circle(x + u * r, y - r * 0.75f, r * 0.3f, kWhite);
  // Painted after the three puffs, the band covers their lower ends, which stop at y - 0.45r.
  c.rect(x - r * 0.45f, y - r * 0.7f, x + r * 0.45f, y - r * 0.4f, kWhite);
}

void bus(Canvas& c, float x, float y, float r) {
  c.round_rect(x - r, y - r * 0.55f, x + r, y + r * 0.45f, r * 0.18f, hex(0xf5c431));
  for (int i = 0; i < 4; ++i) {
    // Windows are 0.35r wide with 0.1r between them. The fourth ends at x + 0.85r, mirroring the
    // first, which starts at x - 0.85r.
    float x0 = x - r * 0.85f + float(i) * r * 0.45f;
    c.round_rect(x0, y - r * 0.4f, x0 + r * 0.35f, y - r * 0.02f, r * 0.06f, hex(0xbfe6f7));
  }
  c.rect(x - r, y + r * 0.12f, x + r, y + r * 0.2f, hex(0x2b2b35, 0.5f));
  for (float u : {-0.55f, 0.55f}) {
    c.circle(x + u * r, y + r * 0.45f, r * 0.22f, hex(0x26262e));
    c.circle(x + u * r, y + r * 0.45f, r * 0.1f, hex(0xc8ccd4));
  }
}

const App kApps[] = {
    {"puppycare", "Puppy Care Town", "Wash, feed and cuddle!", hex(0x7ac8f0), hex(0x3a8ad8), hex(0xf28a3a), puppy},
    {"littlechefs", "Little Chefs Kitchen", "Bake, cook and serve!", hex(0xffb8c8), hex(0xe0557a), hex(0x3aa35a), chef},
    {"busride", "Bus Ride City", "Drive the town bus!", hex(0x9be07a), hex(0x3a9a4a), hex(0x3a6ad8), bus},
};

void background(Canvas& c, const App& app) {
  c.vertical_gradient(0, float(c.height()), app.top, app.bottom);
  // The shorter side sets the circle size: on the 640 x 100 banner the radius is 12, where the
  // width would give 77 and swamp the picture.
  float s = float(std::min(c.width(), c.height()));
  for (int i = 0; i < 6; ++i) {
    // Circles zigzag across the canvas, even ones low and odd ones high, from 0.1 to 0.95 of the
    // width.
    float x = float(c.width()) * (0.1f + 0.17f * float(i)), y = float(c.height()) * (i % 2 ? 0.2f : 0.85f);
    c.circle(x, y, s * 0.12f, hex(0xffffff, 0.08f));
  }
}

void icon(Canvas& c, const App& app, float x0, float y0, float size) {
  // The shadow reaches 5% below the tile, so the caller needs room for it: in the banner it ends
  // at 10 + 84 = 94 of 100.
  c.round_rect(x0 + size * 0.03f, y0 + size * 0.05f, x0 + size * 1.03f, y0 + size * 1.05f, size * 0.22f, hex(0x000000, 0.2f));
  c.round_rect(x0, y0, x0 + size, y0 + size, size * 0.22f, kWhite);
  // The inset leaves a white rim of 6%, which is 12 pixels on a tile of 200.
  c.round_rect(x0 + size * 0.06f, y0 + size * 0.06f, x0 + size * 0.94f, y0 + size * 0.94f, size * 0.18f, app.top);
  app.mascot(c, x0 + size / 2, y0 + size * 0.5f, size * 0.33f);
}

void button(Canvas& c, const App& app, float cx, float cy, float w, float h, const char* label) {
  // A corner radius of half the height rounds the ends fully. The shadow is the same shape, 8% of
  // the height lower.
  c.round_rect(cx - w / 2, cy - h / 2 + h * 0.08f, cx + w / 2, cy + h / 2 + h * 0.08f, h / 2, hex(0x000000, 0.25f));
  c.round_rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, h / 2, app.button);
  // Text is placed by its baseline, so it goes below the centre to look centred: 14 pixels lower
  // for a height of 70.
  c.text(label, cx, cy + h * 0.2f, h * 0.5f, kWhite, Align::Centre);
}

// The name on one line, shrunk to fit `width`.
void title(Canvas& c, const char* text, float x, float baseline, float size, float width, Align align) {
  float w = c.text_width(text, size);
  // One scaling is enough as long as text width grows in proportion to size: a name measuring 720
  // at size 34 drops to 17 for a width of 360. Shorter names keep their size.
  if (w > width) size *= width / w;
  c.text(text, x + 2, baseline + 2, size, hex(0x000000, 0.25f), align);
  c.text(text, x, baseline, size, kWhite, align);
}

Canvas banner(const App& app) {
  Canvas c(640, 100);  // 320 x 50 at twice the density
  background(c, app);
  icon(c, app, 10, 10, 80);
  // The name may reach 104 + 360 = 464, clear of the button, which starts at 495. Only the name is
  // fitted; the tagline keeps its size, so its length has to suit each format.
  title(c, app.name, 104, 50, 34, 360, Align::Left);
  c.text(app.tagline, 104, 82, 22, hex(0xffffff, 0.9f), Align::Left, false);
  button(c, app, 560, 50, 130, 56, "PLAY");
  return c;
}

Canvas rectangle(const App& app) {
  Canvas c(600, 500);  // 300 x 250
  background(c, app);
  icon(c, app, 200, 40, 200);
  title(c, app.name, 300, 320, 48, 540, Align::Centre);
  c.text(app.tagline, 300, 370, 30, hex(0xffffff, 0.9f), Align::Centre, false);
  button(c, app, 300, 440, 260, 70, "INSTALL");
  return c;
}

Canvas full(const App& app) {
  Canvas c(1280, 720);
  background(c, app);
  // Starting at 180 with a size of 360 centres the tile in the height of 720.
  icon(c, app, 140, 180, 360);
  title(c, app.name, 560, 300, 84, 680, Align::Left);
  c.text(app.tagline, 560, 370, 44, hex(0xffffff, 0.92f), Align::Left, false);
  c.text("by Family Days Studio", 560, 430, 30, hex(0xffffff, 0.75f), Align::Left, false);
  for (int i = 0; i < 5; ++i) star(c, 580 + float(i) * 52, 480, 20, hex(0xffd84a));
  button(c, app, 720, 580, 320, 90, "PLAY FREE");
  return c;
}

Canvas promo(const App& app) {
  Canvas c(600, 200);
  background(c, app);
  icon(c, app, 24, 24, 152);
  title(c, app.name, 200, 82, 44, 380, Align::Left);
  c.text(app.tagline, 200, 122, 26, hex(0xffffff, 0.9f), Align::Left, false);
  // Centred on 300 and 200 wide, the button starts at 200, in line with the texts above it.
  button(c, app, 300, 160, 200, 48, "GET IT");
  return c;
}

// A phone screen in landscape with the on-screen controls of one layout.
Canvas controls_layout(int layout) {
  Canvas c(320, 180);
  c.vertical_gradient(0, 180, hex(0x8cc4ef), hex(0x6cbf5a));
  c.round_rect(4, 4, 316, 176, 14, hex(0x1d2030, 0.25f));
  Colour pad = hex(0xffffff, 0.75f), knob = hex(0xffffff, 0.95f), run = hex(0xf28a3a), jump = hex(0x3a8ad8);
  auto stick = [&](float x, float y, float r) {
    c.circle(x, y, r, pad);
    c.circle(x, y, r * 0.45f, knob);
  };
  auto buttons = [&](float x, float y, float r) {
    c.circle(x, y, r, run);
    // Jump sits left of run and a little lower: for run at 275, 125 with radius 20 it lands at
    // 229, 135.
    c.circle(x - r * 2.3f, y + r * 0.5f, r, jump);
  };
  switch (layout) {
    case 0:
      stick(60, 125, 34);
      buttons(275, 125, 20);
      break;
    case 1:
      stick(260, 125, 34);
      // Mirrors layout 0 by hand, since the buttons helper puts jump on the left: here the same
      // offset of 46 and 10 goes to the right, towards the middle.
      c.circle(45, 125, 20, run);
      c.circle(45 + 46, 135, 20, jump);
      break;
    case 2:
      // The walking slider stands upright on the left, the turning slider lies along the right.
      c.round_rect(40, 60, 56, 165, 8, pad);
      c.circle(48, 112, 14, knob);
      c.capsule(24, 70, 24, 155, 2, hex(0xffffff, 0.8f));
      c.round_rect(170, 140, 300, 156, 8, pad);
      c.circle(235, 148, 14, knob);
      c.capsule(190, 120, 280, 120, 2, hex(0xffffff, 0.8f));
      c.round_rect(250, 40, 300, 70, 15, run);
      break;
    // Reached by layout 3, and by any number without a case of its own. It is the arrangement of
    // layout 0 with larger controls.
    default:
      stick(70, 115, 48);
      buttons(270, 118, 30);
      break;
  }
  return c;
}

Canvas logo() {
  Canvas c(512, 256);
  // A little house with a heart in its door above the name; the background stays clear so the
  // logo sits on whatever the splash paints.
  c.triangle(186, 80, 326, 80, 256, 18, hex(0xd2553f));
  // The walls start 2 pixels above the roof's base so that no gap shows between them, and the roof
  // overhangs them by 20 on either side.
  c.rect(206, 78, 306, 130, hex(0xf6e3c6));
  heart(c, 256, 98, 16, hex(0xe0557a));
  title(c, "Family Days", 256, 185, 86, 470, Align::Centre);
  c.text("A day with the ones you love", 256, 228, 24, hex(0xfff3e0), Align::Centre, false);
  return c;
}

}  // namespace

// Names must stay distinct, because make_pictures uses them as file names: the first is
// ad_banner_puppycare.
std::vector<NamedPicture> app_pictures() {
  std::vector<NamedPicture> out;
  for (const App& app : kApps) {
    std::string id = app.id;
    out.push_back({"ad_banner_" + id, banner(app)});
    out.push_back({"ad_rect_" + id, rectangle(app)});
    out.push_back({"ad_full_" + id, full(app)});
    out.push_back({"promo_" + id, promo(app)});
  }
  // The bound goes with the cases of controls_layout; a fifth layout would repeat the default
  // picture until it gets its own case.
  for (int i = 0; i < 4; ++i) out.push_back({"controls_layout_" + std::to_string(i), controls_layout(i)});
  out.push_back({"logo_familydays", logo()});
  return out;
}

}  // namespace pictures
