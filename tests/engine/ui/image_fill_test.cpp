/*
 * Checks what an Image draws by reading the draw list of a headless UiWorld, so no screen is
 * needed. The image tests put images on a canvas, set their fields, call draw() and inspect the
 * result, either by sampling points with covered() and coverage() or by reading vertices, commands
 * and the texture bank. Fields have to be set before draw(), since it returns a finished list that
 * later changes to an image do not reach. The last test needs no world and looks straight at the
 * pixels of the built-in pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/builtin_pictures.h"
#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

// The image's rect: wider than high, so fills that ignored the aspect would show.
constexpr RectF kRect{100, 100, 300, 200};

// The halves are made of the quarters: Left is the same area as TopLeft and BottomLeft together,
// so naming a half checks two quarters at once.
enum class Part { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

RectF part(Part p) {
  // For kRect these are 150 and 100, so BottomRight comes out as {250, 200, 150, 100}. y grows
  // downwards, which puts Bottom at the larger y.
  const float hw = kRect.w / 2, hh = kRect.h / 2;
  switch (p) {
    case Part::Left: return {kRect.x, kRect.y, hw, kRect.h};
    case Part::Right: return {kRect.x + hw, kRect.y, hw, kRect.h};
    case Part::Top: return {kRect.x, kRect.y, kRect.w, hh};
    case Part::Bottom: return {kRect.x, kRect.y + hh, kRect.w, hh};
    case Part::TopLeft: return {kRect.x, kRect.y, hw, hh};
    case Part::TopRight: return {kRect.x + hw, kRect.y, hw, hh};
    case Part::BottomLeft: return {kRect.x, kRect.y + hh, hw, hh};
    case Part::BottomRight: return {kRect.x + hw, kRect.y + hh, hw, hh};
  }
  return {};
}

// Share of a grid of points inside `r` (kept off its edges) that the draw list covers.
float coverage(const UiDrawList& list, const RectF& r) {
  constexpr int kSteps = 12;
  int hits = 0;
  for (int j = 0; j < kSteps; ++j) {
    for (int i = 0; i < kSteps; ++i) {
      // The factor runs from 0.02 to 0.98, so over the left half, 150 wide from x = 100, samples
      // lie between 103 and 247. DrawnTriangle::contains counts a point on an edge as inside, so
      // samples on the line between two parts would also be covered by the neighbour's fill.
      float x = r.x + r.w * (0.02f + 0.96f * float(i) / (kSteps - 1));
      float y = r.y + r.h * (0.02f + 0.96f * float(j) / (kSteps - 1));
      hits += covered(list, x, y) ? 1 : 0;
    }
  }
  // All 144 hits give exactly 1 and none gives exactly 0, so callers can compare those two results
  // without a tolerance.
  return float(hits) / float(kSteps * kSteps);
}

// The meaning of the origin depends on the method: 0 is the left for horizontal, the bottom for
// vertical and the top for radial, where 3 is the left. Radial fills turn about the rect's centre,
// so quarter steps end on the lines between the parts even though the rect is wide.
TEST(UiImageFill, FillAmountsCoverTheirShareOfTheRect) {
  struct Case {
    const char* what;
    const char* method;
    int origin;
    bool clockwise;
    float amount;
    // Parts that must be wholly drawn and parts that must stay bare. In each row the two lists
    // together make up the whole rect, so a fill that spills over fails just as one that falls
    // short does.
    std::vector<Part> full, empty;
  } cases[] = {
      {"horizontal half from the left", "horizontal", 0, true, 0.5f, {Part::Left}, {Part::Right}},
      {"horizontal half from the right", "horizontal", 1, true, 0.5f, {Part::Right}, {Part::Left}},
      {"vertical half from the bottom", "vertical", 0, true, 0.5f, {Part::Bottom}, {Part::Top}},
      {"vertical half from the top", "vertical", 1, true, 0.5f, {Part::Top}, {Part::Bottom}},
      {"radial quarter from the top, clockwise", "radial", 0, true, 0.25f, {Part::TopRight},
       {Part::TopLeft, Part::BottomLeft, Part::BottomRight}},
      {"radial quarter from the top, anticlockwise", "radial", 0, false, 0.25f, {Part::TopLeft},
       {Part::TopRight, Part::BottomLeft, Part::BottomRight}},
      {"radial half from the top", "radial", 0, true, 0.5f, {Part::Right}, {Part::Left}},
      {"radial half from the left edge", "radial", 3, true, 0.5f, {Part::Top}, {Part::Bottom}},
      {"radial three quarters", "radial", 0, true, 0.75f, {Part::TopRight, Part::BottomRight, Part::BottomLeft},
       {Part::TopLeft}},
      {"nothing at zero", "radial", 0, true, 0.0f, {}, {Part::Left, Part::Right}},
      {"everything at one", "horizontal", 0, true, 1.0f, {Part::Left, Part::Right}, {}},
  };
  for (const Case& c : cases) {
    UiWorld w;
    SceneObject& canvas = w.canvas("Canvas");
    Image& image = *w.box("Image", canvas, kRect).get<Image>();
    image.fill_method = c.method;
    image.fill_origin = c.origin;
    image.fill_clockwise = c.clockwise;
    image.fill_amount = c.amount;
    UiDrawList list = w.draw();
    for (Part p : c.full) EXPECT_EQ(coverage(list, part(p)), 1.0f) << c.what << ", part " << int(p);
    for (Part p : c.empty) EXPECT_EQ(coverage(list, part(p)), 0.0f) << c.what << ", part " << int(p);
  }
}

// A round image is the ellipse inscribed in its (wide) rect: its centre and the middles of its
// edges are drawn, its corners are not, and about pi/4 of the rect is covered.
TEST(UiImage, ARoundImageDrawsTheEllipseInItsRectAndNothingOfItsCorners) {
  UiWorld w;
  SceneObject& canvas = w.canvas("Canvas");
  Image* image = w.box("Image", canvas, kRect).get<Image>();
  ASSERT_NE(image, nullptr);
  image->round = true;
  UiDrawList list = w.draw();
  const float cx = kRect.centre_x(), cy = kRect.centre_y();
  // The first entry spells out std::pair because the element type is deduced from it; the bare
  // braces after it convert to that type. The points lie 3 inside the rect's edges, which leaves
  // room for a curve built from straight segments.
  for (auto [x, y] : {std::pair{cx, cy}, {kRect.x + 3, cy}, {kRect.x + kRect.w - 3, cy}, {cx, kRect.y + 3},
                      {cx, kRect.y + kRect.h - 3}}) {
    EXPECT_TRUE(covered(list, x, y)) << x << "," << y;
  }
  // With half axes of 150 and 100, the point (110, 110) gives (140/150)² + (90/100)², about 1.68,
  // which is well outside the ellipse.
  for (auto [x, y] : {std::pair{kRect.x + 10, kRect.y + 10}, {kRect.x + kRect.w - 10, kRect.y + kRect.h - 10}}) {
    EXPECT_FALSE(covered(list, x, y)) << x << "," << y;
  }
  // The tolerance is about 11 of the 144 samples, since a coarse grid meets the curved edge
  // unevenly.
  EXPECT_NEAR(coverage(list, kRect), 0.785f, 0.08f);
}

// Half of the 300 wide rect ends at x = 250, where u must be 0.5. A squeezed picture would reach u
// = 1 there.
TEST(UiImageFill, ALinearFillShowsThePictureInPlaceRatherThanSqueezingIt) {
  UiWorld w;
  SceneObject& canvas = w.canvas("Canvas");
  Image& image = *w.box("Image", canvas, kRect).get<Image>();
  image.sprite.name = "builtin:panel";
  image.fill_method = "horizontal";
  image.fill_amount = 0.5f;
  UiDrawList list = w.draw();
  // Four vertices mean a single quad, so the loop below sees both the filled end and the starting
  // edge.
  ASSERT_EQ(list.vertices.size(), 4u);
  for (const UiVertex& v : list.vertices) EXPECT_FLOAT_EQ(v.u, (v.x - kRect.x) / kRect.w);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, w.textures.find("builtin:panel"));
}

// A square picture in a 300 x 200 rect is limited by the height: it becomes 200 x 200, and the
// spare 100 of width is split into 50 on each side, giving x from 150 to 350.
TEST(UiImage, PreserveAspectFitsThePictureCentredInTheRect) {
  UiWorld w;
  SceneObject& canvas = w.canvas("Canvas");
  Image& image = *w.box("Image", canvas, kRect).get<Image>();
  image.sprite.name = "builtin:circle";  // square
  image.preserve_aspect = true;
  UiDrawList list = w.draw();
  auto [minx, maxx] = std::minmax_element(list.vertices.begin(), list.vertices.end(),
                                          [](const UiVertex& a, const UiVertex& b) { return a.x < b.x; });
  auto [miny, maxy] = std::minmax_element(list.vertices.begin(), list.vertices.end(),
                                          [](const UiVertex& a, const UiVertex& b) { return a.y < b.y; });
  EXPECT_FLOAT_EQ(minx->x, 150);
  EXPECT_FLOAT_EQ(maxx->x, 350);
  EXPECT_FLOAT_EQ(miny->y, 100);
  EXPECT_FLOAT_EQ(maxy->y, 300);
}

const std::string kPictures = std::string(FD_TEST_FIXTURES) + "/pictures";

TEST(UiImage, PicturesLoadFromThePictureDirectoryOnceForAllTheirImages) {
  UiWorld w(1920, 1080, kPictures);
  SceneObject& canvas = w.canvas("Canvas");
  w.box("A", canvas, {0, 0, 100, 100}).get<Image>()->sprite.name = "red_blue";
  w.box("B", canvas, {200, 0, 100, 100}).get<Image>()->sprite.name = "red_blue";
  UiDrawList list = w.draw();
  TextureId id = w.textures.find("red_blue");
  const ImageData* img = w.textures.get(id);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width, 2);
  EXPECT_EQ(img->height, 1);
  // Two RGBA pixels, opaque red and half-transparent blue. The blue stays 255 beside an alpha of
  // 128, so the colour is not multiplied by the alpha.
  EXPECT_EQ(img->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
  EXPECT_EQ(w.textures.size(), 1u);
  ASSERT_EQ(list.commands.size(), 1u) << "both images draw in one command";
  EXPECT_EQ(list.commands[0].texture, id);
  // Two quads of six indices each. They can share a command because both images use the same
  // texture.
  EXPECT_EQ(list.commands[0].index_count, 12u);
}

TEST(UiImage, AMissingPictureIsReportedOnceAndTheImageDrawsPlain) {
  UiWorld w(1920, 1080, kPictures);
  SceneObject& canvas = w.canvas("Canvas");
  Problems& problems = w.world->problems();
  problems.set_sink({});
  for (const char* name : {"A", "B"}) {
    SceneObject& o = w.box(name, canvas, {0, 0, 100, 100});
    o.get<Image>()->sprite.name = "nope";
    o.set_active(false);
    o.set_active(true);  // not created until now: creation resolves the picture
  }
  // Draws twice so that a report made in each frame would show up as a second line.
  w.draw();
  UiDrawList list = w.draw();
  ASSERT_EQ(problems.lines().size(), 1u) << "once for the name, not for each image or frame";
  // Comparing the position with 0 makes this a prefix check: the line must start with the path of
  // A, the first image to ask for the picture, and may go on after the file name.
  EXPECT_EQ(problems.lines()[0].find("/Canvas/A: Image: picture \"nope\": cannot read " + kPictures + "/nope.png"), 0u)
      << problems.lines()[0];
  ASSERT_EQ(list.commands.size(), 1u);
  // The images fall back to texture 0 and still cover their rect.
  EXPECT_EQ(list.commands[0].texture, 0u);
  EXPECT_TRUE(covered(list, 50, 50));
}

TEST(UiImage, BuiltinPicturesAreShapesOnATransparentGround) {
  for (std::string_view name : builtin_picture_names()) {
    std::optional<ImageData> img = draw_builtin_picture(name);
    ASSERT_TRUE(img) << name;
    ASSERT_EQ(img->rgba.size(), size_t(img->width) * img->height * 4) << name;
    size_t opaque = 0, clear = 0;
    // Starts at 3 and steps by 4 to visit just the alpha bytes. Partly transparent pixels, such as
    // those of a soft edge, count as neither opaque nor clear.
    for (size_t i = 3; i < img->rgba.size(); i += 4) {
      opaque += img->rgba[i] == 255;
      clear += img->rgba[i] == 0;
    }
    size_t pixels = size_t(img->width) * img->height;
    // More than 5% must be fully opaque and more than 2.5% fully clear, which rules out both a
    // blank picture and a solid block.
    EXPECT_GT(opaque, pixels / 20) << name;
    EXPECT_GT(clear, pixels / 40) << name;
  }
  EXPECT_FALSE(draw_builtin_picture("builtin:nothing"));
}

}  // namespace
}  // namespace fd::test
