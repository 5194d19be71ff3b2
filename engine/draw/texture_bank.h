#pragma once
// Pictures as the CPU sees them, shared by everything that draws: the UI's pictures and font atlas,
// render targets (the minimap), generated icons. The renderer uploads a texture the first time it sees
// its id and again whenever its version changes. No graphics API here: headless runs use it too.
#include <cstdint>
#include <string>
#include <vector>

namespace fd {

// 0 is "no texture" (draw with the vertex colour alone).
using TextureId = uint32_t;

struct ImageData {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
  uint32_t version = 1;       // bump after changing the pixels
  // A render target is drawn into by a camera; it has no pixels on the CPU side.
  bool render_target = false;
  bool smooth = true;  // linear filtering; false for pixel art and masks
};

class TextureBank {
 public:
  TextureId add(ImageData image, std::string name = {});
  TextureId add_render_target(int width, int height, std::string name = {});
  ImageData* get(TextureId id);
  const ImageData* get(TextureId id) const;
  // By the name it was added under (a picture asset's name); 0 if none.
  TextureId find(const std::string& name) const;
  size_t size() const { return images_.size(); }

 private:
  std::vector<ImageData> images_;  // id - 1
  std::vector<std::string> names_;
};

}  // namespace fd
