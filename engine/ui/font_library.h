#pragma once
// Fonts by name and their glyph atlases. A font name is a .ttf file without its extension, looked
// for in the game's font folder and then among the system's DejaVu fonts ("DejaVuSans",
// "DejaVuSans-Bold"); the empty name is DejaVu Sans. Atlases are baked on
// first use for each font and pixel size (sizes are rounded to a few steps so that a growing label
// does not bake a new atlas every frame) and live in the texture bank for the run.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/draw/texture_bank.h"
#include "engine/scene/problems.h"
#include "engine/ui/font.h"

namespace fd {

class Component;

struct FontAtlas {
  TextureId texture = 0;
  int pixel_size = 0;  // the em size it was baked at
  GlyphTable glyphs;
  const GlyphBox* find(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    return it == glyphs.end() ? nullptr : &it->second;
  }
};

class FontLibrary {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans";

  // `directory` is the game's own font folder (may be empty).
  explicit FontLibrary(TextureBank& bank, std::string directory = {});

  // Where problems without a component to name go (a font asked for by code, an atlas that cannot be
  // baked); standard error until set. The UI system points it at the world's problems.
  void set_report(Problems::Sink report) { report_ = std::move(report); }

  // The named font. One that cannot be read is reported once (as a problem of `user` when given) and
  // the default font stands in; null only when even the default cannot be read.
  const Font* font(const std::string& name, const Component* user = nullptr);
  // The atlas of `font` for text drawn `pixels` high (em size in window pixels); null if baking failed.
  const FontAtlas* atlas(const Font& font, float pixels);

  // The pixel size an atlas is baked at for text of that size.
  static int atlas_size_for(float pixels);

 private:
  const Font* load(const std::string& name, const Component* user);
  void report(const std::string& line) const;

  TextureBank& bank_;
  std::string directory_;
  Problems::Sink report_ = Problems::standard_error();
  std::map<std::string, std::unique_ptr<Font>> fonts_;  // null: could not be read (reported)
  std::map<std::pair<const Font*, int>, std::unique_ptr<FontAtlas>> atlases_;  // null: baking failed
};

}  // namespace fd
