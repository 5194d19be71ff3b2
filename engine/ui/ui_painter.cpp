/*
 * Turns a finished layout into coloured and textured shapes. paint_ui() takes the nodes in list
 * order, so later ones cover earlier ones, and a node's label goes over its own image. Node rects
 * are in window pixels already; sx and sy convert what is still in canvas units, such as glyph
 * positions and outline widths.
 */
#include "engine/ui/internal/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/image_mesh.h"
#include "engine/ui/label.h"
#include "engine/ui/picture_library.h"

namespace fd {
namespace {

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color with_alpha(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

// The tint multiplies the image's own colour, so white leaves it unchanged. The disabled colour
// goes before the pressed one, and a canvas group that forbids interaction brings it on too.
Color button_tint(const UiNode& n, const std::vector<ObjectId>& pressed) {
  if (!n.button) return Color::white();
  const Button& b = *n.button;
  if (!(n.interactable && b.interactable)) return b.disabled_color;
  bool down = std::find(pressed.begin(), pressed.end(), n.object->id()) != pressed.end();
  return down ? b.pressed_color : b.normal_color;
}

void paint_image(UiMeshBuilder& out, const UiNode& n, PictureLibrary& pictures, const std::vector<ObjectId>& pressed) {
  const Image& image = *n.image;
  ImageDraw d;
  d.rect = n.rect;
  d.sx = n.sx;
  d.sy = n.sy;
  d.color = with_alpha(mul(image.color, button_tint(n, pressed)), n.alpha);
  // Leaves before the picture is looked up, so an invisible image asks the library for nothing.
  if (d.color.a <= 0) return;
  if (!image.sprite.is_none()) {
    d.texture = pictures.get(image.sprite.name, image);
    if (const ImageData* pic = pictures.image(d.texture)) {
      d.picture_width = pic->width;
      d.picture_height = pic->height;
    }
  }
  emit_image(out, image, d);
}

void emit_glyphs(UiMeshBuilder& out, const UiNode& n, const TextLayout& text, const FontAtlas& atlas, float pixels,
                 float dx, float dy, Color color) {
  // Glyph boxes are measured at the atlas's pixel size and scaled to the wanted one: from an atlas
  // of 32, text of 24 pixels gives k 0.75, and a box 20 wide is drawn 15 wide.
  const float k = pixels / float(atlas.pixel_size);
  const GlyphBox* fallback = atlas.find('?');
  for (const PlacedGlyph& g : text.glyphs) {
    const GlyphBox* box = atlas.find(g.codepoint);
    if (!box) box = fallback;
    // Skips a glyph when the atlas has neither it nor '?', and one whose box has no width.
    if (!box || box->x1 <= box->x0) continue;
    float pen_x = n.rect.x + g.x * n.sx + dx;
    // Whole-pixel baselines keep the atlas's rows on the screen's rows.
    float pen_y = std::round(n.rect.y + g.baseline * n.sy) + dy;
    RectF r{pen_x + box->x0 * k, pen_y + box->y0 * k, (box->x1 - box->x0) * k, (box->y1 - box->y0) * k};
    out.quad(r, {box->u0, box->v0, box->u1 - box->u0, box->v1 - box->v0}, color);
  }
}

void paint_label(UiMeshBuilder& out, const UiNode& n, FontLibrary& fonts) {
  const Label& label = *n.label;
  // The scales are divisors below, so zero must not get past here.
  if (label.text.empty() || n.sx <= 0 || n.sy <= 0) return;
  const Font* font = fonts.font(label.font.name, &label);
  if (!font) return;
  // Dividing by the node's scale gives the text its room in canvas units, so scaling an element
  // does not change where lines break: 300 pixels at sx 1.5 wrap at 200 units.
  const TextLayout& text = label.layout(*font, n.rect.w / n.sx, n.rect.h / n.sy);
  const float pixels = label.font_size * n.sy;
  const FontAtlas* atlas = fonts.atlas(*font, pixels);
  if (!atlas) return;
  out.use_texture(atlas->texture, true);
  // The outline is eight copies of the text, each shifted by w along one or both axes. They go
  // first so that the text itself covers their middle.
  if (label.outline && label.outline_width > 0) {
    Color oc = with_alpha(label.outline_color, n.alpha);
    float w = label.outline_width * n.sy;
    for (int j = -1; j <= 1; ++j) {
      for (int i = -1; i <= 1; ++i) {
        if (i != 0 || j != 0) emit_glyphs(out, n, text, *atlas, pixels, float(i) * w, float(j) * w, oc);
      }
    }
  }
  emit_glyphs(out, n, text, *atlas, pixels, 0, 0, with_alpha(label.color, n.alpha));
}

}  // namespace

void paint_ui(const UiLayout& layout, PictureLibrary& pictures, FontLibrary& fonts, const std::vector<ObjectId>& pressed,
              UiDrawList& out) {
  UiMeshBuilder builder(out);
  for (const UiNode& n : layout.nodes) {
    if (n.alpha <= 0) continue;
    if (n.image) paint_image(builder, n, pictures, pressed);
    if (n.label) paint_label(builder, n, fonts);
  }
}

}  // namespace fd
