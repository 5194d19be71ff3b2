/*
 * Loads fonts by name and bakes their atlases on first request, then serves both from caches.
 * Failures are cached too, as null, so a bad font or size is reported once and not tried again.
 * Atlases are keyed by the Font's address, so a cached font must stay in place while its atlases
 * are in use.
 */
#include "engine/ui/font_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/scene/component.h"

namespace fd {

FontLibrary::FontLibrary(TextureBank& bank, std::string directory) : bank_(bank), directory_(std::move(directory)) {}

const Font* FontLibrary::font(const std::string& name, const Component* user) {
  const std::string& wanted = name.empty() ? std::string(kDefaultFont) : name;
  if (const Font* f = load(wanted, user)) return f;
  // The fallback passes no component, so if it fails to load, the message goes through report_ and
  // not to the component that asked for another font.
  return wanted == kDefaultFont ? nullptr : load(kDefaultFont, nullptr);
}

const Font* FontLibrary::load(const std::string& name, const Component* user) {
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second.get();
  std::string error;
  std::unique_ptr<Font> font;
  std::error_code ec;
  // A file present in the directory wins over FD_FONT_DIR even if it then fails to load, since
  // only its existence is tested.
  if (!directory_.empty() && std::filesystem::exists(directory_ + "/" + name + ".ttf", ec)) {
    font = Font::load(directory_ + "/" + name + ".ttf", error);
  } else {
    font = Font::load(std::string(FD_FONT_DIR) + "/" + name + ".ttf", error);
  }
  if (!font) {
    std::string reason = "font \"" + name + "\": " + error;
    if (user) user->report_problem(reason);
    else report(reason);
  }
  return (fonts_[name] = std::move(font)).get();
}

void FontLibrary::report(const std::string& line) const {
  if (report_) report_(line);
}

int FontLibrary::atlas_size_for(float pixels) {
  int px = std::clamp(int(std::lround(pixels)), 6, 256);
  // Exact sizes where a pixel matters most, coarser steps above; the quads are scaled the rest.
  if (px <= 24) return px;
  // Rounds up to an even size, so 25 becomes 26; above 64 the step is 8, so 65 becomes 72.
  if (px <= 64) return (px + 1) / 2 * 2;
  return (px + 7) / 8 * 8;
}

const FontAtlas* FontLibrary::atlas(const Font& font, float pixels) {
  int size = atlas_size_for(pixels);
  auto key = std::make_pair(&font, size);
  if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
  auto atlas = std::make_unique<FontAtlas>();
  atlas->pixel_size = size;
  std::optional<ImageData> image = font.bake(size, atlas->glyphs);
  if (!image) {
    report("could not bake a glyph atlas of " + std::to_string(size) + " px");
    atlas.reset();
  } else {
    atlas->texture = bank_.add(std::move(*image));
  }
  return (atlases_[key] = std::move(atlas)).get();
}

}  // namespace fd
