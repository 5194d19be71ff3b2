// Draws every picture of the game that is not a photo of the scene: the level pictures, the
// publisher's app creatives and banners, the control-layout pictures, the logo, the desktop icon and
// the dialogue's speaker portraits, as PNG files:
//
//   make_pictures OUTPUT_DIR ASSETS_DIR
//
// ASSETS_DIR is the source tree's assets folder: the portraits are drawn from the people's models.
//
// The same program always writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/app_pictures.h"
#include "tools/icon_pictures.h"
#include "tools/level_pictures.h"
#include "tools/portrait_pictures.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_pictures OUTPUT_DIR ASSETS_DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "make_pictures: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  std::vector<pictures::NamedPicture> all = pictures::app_pictures();
  for (auto& icon : pictures::icon_pictures()) all.push_back(std::move(icon));
  std::string error;
  if (!pictures::portrait_pictures(argv[2], all, error)) {
    std::fprintf(stderr, "make_pictures: portraits: %s\n", error.c_str());
    return 1;
  }
  std::vector<pictures::Canvas> levels = pictures::level_pictures();
  for (size_t i = 0; i < levels.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02zu", i);
    all.push_back({name, std::move(levels[i])});
  }
  for (const auto& p : all) {
    if (!p.canvas.write_png((dir / (p.name + ".png")).string(), error)) {
      std::fprintf(stderr, "make_pictures: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
