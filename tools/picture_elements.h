#pragma once
// The pieces the game's pictures are drawn from, in the flat, rounded look of the game's interface:
// the sky and the ground, the house, the school and the shop, trees, the family car, people, the cat
// and the small props of the levels. Each piece stands on a ground point (x, y: the middle of its
// base, in canvas pixels) and takes a size `s`: the pixels of one unit of its own drawing (about one
// metre for buildings and people).
#include "tools/picture_canvas.h"

namespace pictures {

// A day sky from `top` to the horizon colour, and grass from the horizon line down.
void sky_and_grass(Canvas& c, float horizon, Colour top, Colour bottom, Colour grass);
void sun(Canvas& c, float x, float y, float r);
void moon_and_stars(Canvas& c, float x, float y, float r);
void cloud(Canvas& c, float x, float y, float s);
// A grey road band across the picture with white dashes.
void road(Canvas& c, float y0, float y1);

void house(Canvas& c, float x, float y, float s);
void school(Canvas& c, float x, float y, float s);
void shop(Canvas& c, float x, float y, float s, Colour awning, const char* sign);
void tree(Canvas& c, float x, float y, float s);
void bush(Canvas& c, float x, float y, float s);
void fence(Canvas& c, float x0, float x1, float y, float s);

// The family car seen from the side, facing right (or left when `left`).
void car(Canvas& c, float x, float y, float s, Colour body, bool left = false);

struct Person {
  Colour shirt, trousers, skin, hair;
  float height = 1.75f;  // units
  bool skirt = false;
  bool long_hair = false;
};
Person father();
Person mother();
Person son();
Person daughter();
// A person standing; `wave` raises the right arm.
void person(Canvas& c, float x, float y, float s, const Person& p, bool wave = false);

void cat(Canvas& c, float x, float y, float s, Colour coat);
void ball(Canvas& c, float x, float y, float r);
void goal(Canvas& c, float x, float y, float s);
void cake(Canvas& c, float x, float y, float s);
void balloon(Canvas& c, float x, float y, float s, Colour colour);
void table(Canvas& c, float x, float y, float s);
void plate_of_food(Canvas& c, float x, float y, float s);
void burger(Canvas& c, float x, float y, float s);
void stove(Canvas& c, float x, float y, float s);
void sofa(Canvas& c, float x, float y, float s, Colour colour);
void bathtub(Canvas& c, float x, float y, float s);
void board(Canvas& c, float x, float y, float s, const char* text);
void hurdle(Canvas& c, float x, float y, float s);
void finish_flag(Canvas& c, float x, float y, float s);
void shopping_bag(Canvas& c, float x, float y, float s);
void apple(Canvas& c, float x, float y, float r, Colour colour);
void note(Canvas& c, float x, float y, float s, Colour colour);
void heart(Canvas& c, float x, float y, float r, Colour colour);
void star(Canvas& c, float x, float y, float r, Colour colour);
void bubbles(Canvas& c, float x, float y, float s);
void paw(Canvas& c, float x, float y, float r, Colour colour);

// A wall and floor of a room seen from inside (kitchen, bathroom, living room).
void room(Canvas& c, Colour wall, Colour floor, float floor_line);
void window_frame(Canvas& c, float x0, float y0, float x1, float y1);

}  // namespace pictures
