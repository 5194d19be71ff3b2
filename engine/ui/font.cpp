/*
 * Turns the bytes of a TrueType file into layout metrics and glyph atlases. load() reads the whole
 * file into Impl, which the metric methods and bake() then read without changing. Metrics scale
 * font units to the em size asked for, and bake() packs at the same em scale, so glyph boxes and
 * advances agree. The list of extra marks serves both font_charset_has() and bake(), which keeps
 * the test and the atlas in step.
 */
#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <sstream>
#include <vector>

namespace fd {
namespace {

// Typographic marks that game texts use beyond Latin-1.
constexpr std::array<int, 11> kExtraCodepoints = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                                  0x2022, 0x2026, 0x20AC, 0x2122, 0x00D7};

}  // namespace

bool font_charset_has(uint32_t cp) {
  if ((cp >= 32 && cp <= 126) || (cp >= 160 && cp <= 255)) return true;
  for (int extra : kExtraCodepoints) {
    if (cp == uint32_t(extra)) return true;
  }
  return false;
}

// stb_truetype keeps a pointer into data instead of copying it, so data must stay unchanged and
// live as long as info.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, line_gap = 0;  // font units; descent negative as the font stores it
  float scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // Through a stream rather than istreambuf_iterator, which GCC 12 warns of as a null dereference.
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  impl->data.assign(text.begin(), text.end());
  // An empty file gets -1 without a call, because stb_truetype would read the header from a buffer
  // that has none. Index 0 picks the first font of a collection.
  int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    error = path + " is not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->line_gap);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

float Font::ascent(float size) const { return float(impl_->ascent) * impl_->scale(size); }
float Font::descent(float size) const { return float(-impl_->descent) * impl_->scale(size); }
float Font::line_height(float size) const {
  // The stored descent is negative, so subtracting it adds its depth: 800 - (-200) + 90 is 1090
  // font units.
  return float(impl_->ascent - impl_->descent + impl_->line_gap) * impl_->scale(size);
}

float Font::advance(uint32_t cp, float size) const {
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, int(cp), &adv, &lsb);
  return float(adv) * impl_->scale(size);
}

float Font::kerning(uint32_t left, uint32_t right, float size) const {
  return float(stbtt_GetCodepointKernAdvance(&impl_->info, int(left), int(right))) * impl_->scale(size);
}

// Tries square atlases from 256 up to 4096 pixels a side and takes the first that holds the whole
// set. The table is cleared only after a pack succeeds, so a failure leaves the caller's glyphs as
// they were.
std::optional<ImageData> Font::bake(int pixel_size, GlyphTable& glyphs) const {
  std::vector<int> extras(kExtraCodepoints.begin(), kExtraCodepoints.end());
  std::vector<stbtt_packedchar> ascii(95), latin(96), extra(extras.size());
  // Small text gets horizontal oversampling so glyphs can sit between pixels without smearing.
  unsigned char over = pixel_size <= 48 ? 2 : 1;
  std::array<stbtt_pack_range, 3> ranges{};
  // The first two ranges must match font_charset_has(): 95 glyphs from 32 end at 126, and 96 from
  // 160 end at 255. STBTT_POINT_SIZE asks for em sizing; a bare number would fit ascent to descent
  // instead.
  ranges[0] = {STBTT_POINT_SIZE(float(pixel_size)), 32, nullptr, 95, ascii.data(), 0, 0};
  ranges[1] = {STBTT_POINT_SIZE(float(pixel_size)), 160, nullptr, 96, latin.data(), 0, 0};
  ranges[2] = {STBTT_POINT_SIZE(float(pixel_size)), 0, extras.data(), int(extras.size()), extra.data(), 0, 0};

  for (int side = 256; side <= 4096; side *= 2) {
    std::vector<unsigned char> coverage(size_t(side) * side);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), side, side, 0, 1, nullptr)) return std::nullopt;
    stbtt_PackSetOversampling(&pack, over, 1);
    bool packed = stbtt_PackFontRanges(&pack, impl_->data.data(), 0, ranges.data(), int(ranges.size())) != 0;
    stbtt_PackEnd(&pack);
    if (!packed) continue;

    glyphs.clear();
    // Atlas positions are divided by the side to give 0 to 1, while the offsets stay in pixels
    // from the pen.
    auto add = [&](uint32_t cp, const stbtt_packedchar& pc) {
      float inv = 1.0f / float(side);
      glyphs[cp] = {pc.x0 * inv, pc.y0 * inv, pc.x1 * inv, pc.y1 * inv, pc.xoff, pc.yoff, pc.xoff2, pc.yoff2};
    };
    for (int i = 0; i < 95; ++i) add(uint32_t(32 + i), ascii[size_t(i)]);
    for (int i = 0; i < 96; ++i) add(uint32_t(160 + i), latin[size_t(i)]);
    for (size_t i = 0; i < extras.size(); ++i) add(uint32_t(extras[i]), extra[i]);

    ImageData img;
    img.width = img.height = side;
    img.rgba.assign(size_t(side) * side * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) img.rgba[i * 4 + 3] = coverage[i];
    return img;
  }
  return std::nullopt;
}

}  // namespace fd
