/*
 * Stores pictures in a list that only grows, so an id, the position plus one, stays valid and 0 is
 * left for "none".
 */
#include "engine/draw/texture_bank.h"

namespace fd {

TextureId TextureBank::add(ImageData image, std::string name) {
  images_.push_back(std::move(image));
  names_.push_back(std::move(name));
  return TextureId(images_.size());
}

TextureId TextureBank::add_render_target(int width, int height, std::string name) {
  ImageData image;
  image.width = width;
  image.height = height;
  image.render_target = true;
  return add(std::move(image), std::move(name));
}

// The pointer goes into a vector, so a later add() may invalidate it; keep the id instead.
ImageData* TextureBank::get(TextureId id) {
  return id == 0 || id > images_.size() ? nullptr : &images_[id - 1];
}

const ImageData* TextureBank::get(TextureId id) const {
  return id == 0 || id > images_.size() ? nullptr : &images_[id - 1];
}

TextureId TextureBank::find(const std::string& name) const {
  if (name.empty()) return 0;
  // With duplicate names the earliest picture wins.
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) return TextureId(i + 1);
  }
  return 0;
}

}  // namespace fd
