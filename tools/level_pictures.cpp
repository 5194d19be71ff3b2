/*
 * Paints one story scene per level and returns them in level order. Each scene is a function
 * without parameters that fills a canvas of its own, and level_pictures calls them through a table
 * of function pointers. A scene works from back to front: first a backdrop from day, street_day,
 * room or its own gradient, then scenery, then figures and objects, since later shapes cover
 * earlier ones. The place in the table, not the function's name, decides which level a picture
 * belongs to.
 */
#include "tools/level_pictures.h"

#include "tools/picture_elements.h"

namespace pictures {
namespace {

// 16:9. The scenes below use plain pixel positions made for this size, so changing it means
// placing their contents anew.
constexpr int kW = 480, kH = 270;
const Colour kSkyTop = hex(0x5d9ee8), kSkyLow = hex(0xcfe8fb), kGrass = hex(0x6cbf5a);

// A smaller horizon lifts the line where sky meets grass and leaves more ground: football passes
// 120 and gets 150 rows of grass out of 270.
Canvas day(float horizon = 165) {
  Canvas c(kW, kH);
  sky_and_grass(c, horizon, kSkyTop, kSkyLow, kGrass);
  return c;
}

Canvas street_day() {
  Canvas c = day(150);
  // The road goes over the grass, from 205 to 250. Scenes place their cars at 240 to 245, inside
  // that band, and add them afterwards so that they cover it.
  road(c, 205, 250);
  return c;
}

// 0: the father steps out into the morning garden.
Canvas good_morning() {
  Canvas c = day();
  sun(c, 400, 55, 28);
  cloud(c, 120, 50, 22);
  house(c, 190, 185, 36);
  tree(c, 400, 200, 30);
  // Drawn after the house and tree to run in front of them, and before the father, who stands in
  // front of it.
  fence(c, 300, 480, 205, 40);
  person(c, 310, 235, 55, father(), true);
  return c;
}

// 1: breakfast at the stove.
Canvas breakfast() {
  Canvas c(kW, kH);
  room(c, hex(0xf7e6b8), hex(0xc89a68), 195);
  window_frame(c, 300, 45, 410, 130);
  // The sun has to fit the window drawn just before: with radius 14 it spans 381 to 409 across,
  // just inside the right edge at 410.
  sun(c, 395, 70, 14);
  stove(c, 130, 215, 80);
  person(c, 235, 245, 62, father());
  table(c, 370, 240, 55);
  plate_of_food(c, 350, 194, 50);
  plate_of_food(c, 400, 194, 50);
  return c;
}

// 2: clean hands, then lunch.
Canvas lunch() {
  Canvas c(kW, kH);
  room(c, hex(0xcfe9f0), hex(0xb5865a), 200);
  table(c, 240, 245, 85);
  // Plates follow the table so that they lie on top of it, 50 pixels apart.
  for (float x : {195.0f, 245.0f, 295.0f}) plate_of_food(c, x, 172, 60);
  person(c, 100, 250, 58, son(), true);
  person(c, 390, 250, 60, daughter());
  bubbles(c, 100, 95, 28);
  return c;
}

// 3: the school run in the family car.
Canvas school_run() {
  Canvas c = street_day();
  sun(c, 70, 45, 22);
  school(c, 300, 175, 30);
  tree(c, 60, 175, 28);
  car(c, 150, 240, 32, hex(0xd8443a));
  return c;
}

// 4: burger time.
Canvas burger_time() {
  Canvas c = street_day();
  shop(c, 250, 180, 42, hex(0xe8893a), "BURGERS");
  burger(c, 250, 100, 60);
  car(c, 90, 242, 26, hex(0xd8443a));
  tree(c, 430, 180, 26);
  return c;
}

// 5: groceries with mother.
Canvas groceries() {
  Canvas c = street_day();
  shop(c, 160, 180, 42, hex(0x3aa35a), "MARKET");
  person(c, 320, 200, 55, mother(), true);
  shopping_bag(c, 365, 200, 45);
  car(c, 400, 245, 22, hex(0xd8443a), true);
  return c;
}

// 6: football with the children.
Canvas football() {
  Canvas c = day(120);
  cloud(c, 380, 45, 20);
  // The goal comes before the players and the ball, so any overlap leaves them in front.
  goal(c, 370, 190, 42);
  person(c, 110, 240, 55, father());
  person(c, 230, 235, 55, son(), true);
  person(c, 440, 245, 55, daughter());
  ball(c, 290, 215, 14);
  return c;
}

// 7: catch us!
Canvas catch_us() {
  Canvas c = day(140);
  tree(c, 420, 170, 30);
  bush(c, 60, 160, 30);
  person(c, 90, 245, 58, father(), true);
  person(c, 220, 235, 54, mother());
  person(c, 320, 240, 54, son());
  person(c, 400, 245, 54, daughter(), true);
  return c;
}

// 8: a day at the park, hide-and-seek.
Canvas park_day() {
  Canvas c = day(140);
  sun(c, 60, 45, 22);
  tree(c, 130, 200, 34);
  tree(c, 360, 190, 30);
  bush(c, 250, 215, 40);
  person(c, 255, 190, 40, son(), true);
  car(c, 430, 245, 22, hex(0xd8443a), true);
  return c;
}

// 9: race day with hurdles.
Canvas race_day() {
  Canvas c = day(130);
  // The track covers 200 to 255. Hurdle, flag and runners are placed at 230 to 240, on the track,
  // and painted after its lines.
  c.rect(0, 200, kW, 255, hex(0xd2704a));
  for (float y : {210.0f, 228.0f, 246.0f}) c.rect(0, y, kW, y + 2, hex(0xffffff, 0.8f));
  hurdle(c, 260, 232, 50);
  finish_flag(c, 420, 230, 50);
  person(c, 150, 240, 60, father());
  person(c, 200, 235, 48, son());
  return c;
}

// 10: homework and the revision board.
Canvas homework() {
  Canvas c(kW, kH);
  room(c, hex(0xdfe8c8), hex(0xa8784a), 205);
  board(c, 200, 210, 60, "2 + 3 = ?");
  person(c, 380, 250, 60, son());
  return c;
}

// 11: test day at school.
Canvas test_day() {
  Canvas c = day(170);
  school(c, 240, 195, 38);
  person(c, 60, 250, 52, son(), true);
  star(c, 420, 60, 22, hex(0xffcc33));
  return c;
}

// 12: mother's day.
Canvas mothers_day() {
  Canvas c(kW, kH);
  room(c, hex(0xf6d6e0), hex(0xb98a60), 195);
  // The sofa goes first so that mother, at the same x and 20 pixels higher, appears on it and not
  // behind it.
  sofa(c, 260, 240, 55, hex(0x8a6fc4));
  person(c, 260, 220, 52, mother(), true);
  heart(c, 130, 80, 28, hex(0xe0557a));
  heart(c, 390, 70, 18, hex(0xf07a9a));
  return c;
}

// 13: bath time.
Canvas bath_time() {
  Canvas c(kW, kH);
  room(c, hex(0xbfe3ee), hex(0xe8eef2), 200);
  // Upright tile seams every 40 pixels, the last at 440. They stop at 200, the same value given to
  // room, so both change together.
  for (float x = 0; x < kW; x += 40) c.rect(x, 120, x + 1.5f, 200, hex(0xffffff, 0.6f));
  c.rect(0, 120, kW, 122, hex(0xffffff, 0.6f));
  bathtub(c, 230, 240, 70);
  // Only a head shows above the tub, so it is built from two shapes instead of a whole person. The
  // hair is as wide as the face and covers its upper part, from 137 down to 159.
  c.circle(210, 160, 20, hex(0xf3cfae));
  c.ellipse(210, 148, 20, 11, hex(0xa85a2a));
  return c;
}

// 14: dinner out.
Canvas dinner_out() {
  Canvas c(kW, kH);
  // Evening colours replace the fixed daytime ones of day, so this scene paints its own sky and
  // ground. The ground starts at 160, exactly where the gradient ends, which leaves no unpainted
  // strip.
  c.vertical_gradient(0, 160, hex(0x2a3a7a), hex(0xf0a070));
  c.rect(0, 160, kW, kH, hex(0x4a8a4a));
  road(c, 210, 250);
  shop(c, 240, 185, 40, hex(0xd8443a), "DINER");
  burger(c, 240, 108, 55);
  car(c, 410, 245, 24, hex(0xd8443a), true);
  return c;
}

// 15: the fruit test.
Canvas fruit_test() {
  Canvas c(kW, kH);
  room(c, hex(0xf3ecd2), hex(0xa8784a), 205);
  board(c, 160, 210, 55, "Fruit?");
  apple(c, 310, 120, 24, hex(0xd8443a));
  apple(c, 380, 140, 20, hex(0x7ac04a));
  c.ellipse(350, 200, 42, 12, hex(0xf2d04a));
  return c;
}

// 16: school pick-up.
Canvas pick_up() {
  Canvas c = street_day();
  school(c, 150, 175, 28);
  house(c, 390, 175, 22);
  car(c, 270, 242, 30, hex(0xd8443a));
  person(c, 60, 205, 40, daughter(), true);
  return c;
}

// 17: dance night in the park.
Canvas dance_night() {
  Canvas c(kW, kH);
  c.vertical_gradient(0, 170, hex(0x1d2456), hex(0x5a3a8a));
  moon_and_stars(c, 400, 50, 22);
  c.rect(0, 170, kW, kH, hex(0x3a6a4a));
  // A pool of light on the ground, slightly see-through so the green tints it. It spans 40 to 440
  // across and 195 to 265 down, which holds the spots of all three dancers, and must come before
  // them.
  c.ellipse(240, 230, 200, 35, hex(0xf0c84a, 0.8f));
  person(c, 160, 240, 55, father(), true);
  person(c, 240, 235, 52, mother(), true);
  person(c, 320, 240, 45, daughter(), true);
  note(c, 90, 110, 40, hex(0xffd84a));
  note(c, 390, 130, 34, hex(0x7ad8f0));
  return c;
}

// 18: a new look for the cat.
Canvas cat_look() {
  Canvas c = day();
  fence(c, 0, 480, 180, 40);
  const Colour coats[] = {hex(0x8a8d96), hex(0xe0883a), hex(0x2f2f36), hex(0xf4f0ea)};
  // Coat samples 60 wide with gaps of 35: the first covers 60 to 120, the last 345 to 405. The
  // loop bound has to match the number of coats.
  for (int i = 0; i < 4; ++i) c.round_rect(60 + float(i) * 95, 40, 120 + float(i) * 95, 100, 14, coats[i]);
  // The cat wears the second coat of the row; the colour is repeated here, so change both
  // together.
  cat(c, 240, 240, 90, hex(0xe0883a));
  paw(c, 400, 215, 14, hex(0xffffff, 0.7f));
  return c;
}

// 19: the birthday party.
Canvas birthday() {
  Canvas c = day(150);
  balloon(c, 80, 150, 60, hex(0xe0557a));
  balloon(c, 120, 160, 55, hex(0x4a8ae0));
  balloon(c, 400, 150, 60, hex(0xf2c83a));
  table(c, 240, 245, 70);
  // The cake stands on the table and is therefore drawn after it; the children come last, nearest
  // to the viewer.
  cake(c, 240, 186, 45);
  person(c, 110, 255, 55, son(), true);
  person(c, 370, 255, 55, daughter(), true);
  return c;
}

}  // namespace

std::vector<Canvas> level_pictures() {
  using Draw = Canvas (*)();
  // The index here becomes the level number and, in make_pictures, the file name: good_morning is
  // level_00 and birthday level_19. Inserting a scene in the middle renumbers those after it.
  const Draw levels[] = {good_morning, breakfast,   lunch,      school_run, burger_time, groceries,  football,
                         catch_us,     park_day,    race_day,   homework,   test_day,    mothers_day, bath_time,
                         dinner_out,   fruit_test,  pick_up,    dance_night, cat_look,   birthday};
  std::vector<Canvas> out;
  for (Draw d : levels) out.push_back(d());
  return out;
}

}  // namespace pictures
