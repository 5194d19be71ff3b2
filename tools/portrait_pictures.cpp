#include "tools/portrait_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/portrait_raster.h"

namespace pictures {
namespace {

constexpr int kSize = 256;
constexpr int kDetail = 4;  // model pixels across one picture pixel's width, for smooth edges
const char* const kFamilyScene = "scenes/main/family.json";

// The round backdrop behind each member: a soft tint of the member's own colour.
Colour backdrop_of(const std::string& member) {
  if (member == "father") return hex(0xbfd8f2);
  if (member == "mother") return hex(0xf6d3df);
  if (member == "son") return hex(0xfbe0c4);
  if (member == "daughter") return hex(0xfde6ee);
  return hex(0xe4e8ee);
}

bool portrait(const Model& model, const std::string& member, Canvas& c, std::string& error) {
  fd::Vec3 head;
  if (!model.pivot("hips/torso/head", head)) {
    error = "the model of " + member + " has no hips/torso/head";
    return false;
  }
  // Head and shoulders: aimed a little above the head's pivot (the chin), from the sitter's front
  // right, a touch above eye level, far enough that the hair's top and the shoulders both fit the frame.
  const fd::Vec3 target = head + fd::Vec3{0, 0.08f, 0};
  const float turn = 28 * 3.14159265f / 180;
  const float away = 1.15f;  // metres
  PortraitCamera camera{target + fd::Vec3{std::sin(turn) * away, 0.05f, std::cos(turn) * away}, target, 30};
  ModelImage image(kSize * kDetail, kSize * kDetail);
  image.draw(model, camera);

  const float mid = kSize / 2.0f, frame = mid - 2;
  auto in_frame = [&](float x, float y) { return (x - mid) * (x - mid) + (y - mid) * (y - mid) < frame * frame; };
  const Box all{0, 0, float(kSize), float(kSize)};
  // A soft backdrop, lighter behind the head.
  const Colour back = backdrop_of(member), light = mix(back, hex(0xffffff), 0.55f);
  c.fill(in_frame, all, [&](float x, float y) {
    float r = std::hypot(x - mid, y - mid * 0.8f) / frame;
    return mix(light, back, std::clamp(r * 1.1f, 0.0f, 1.0f));
  });
  c.fill(in_frame, all, [&](float x, float y) {
    int ix = std::clamp(int(x * kDetail), 0, image.width() - 1),
        iy = std::clamp(int(y * kDetail), 0, image.height() - 1);
    return image.at(ix, iy);
  });
  c.ring(mid, mid, mid - 3, 6, hex(0xffffff, 0.9f));
  return true;
}

}  // namespace

bool portrait_pictures(const std::filesystem::path& assets, std::vector<NamedPicture>& out, std::string& error) {
  std::vector<Wardrobe> wardrobe;
  if (!load_wardrobe(assets, "scenes/MainScene.json", wardrobe, error)) return false;
  for (const Wardrobe& w : wardrobe) {
    Model plain;
    if (!load_instance_model(assets, kFamilyScene, w.member, plain, error)) return false;
    const std::string* body = nullptr;
    for (const auto& [id, path] : plain.ids) {
      if (id == w.body) body = &path;
    }
    if (!body) {
      error = "the model of " + w.member + " has no object with the id '" + w.body + "' to dress";
      return false;
    }
    for (size_t k = 0; k < w.outfits.size(); ++k) {
      Model dressed;
      if (!load_instance_model(assets, kFamilyScene, w.member, dressed, error, {{*body, w.outfits[k]}})) return false;
      Canvas c(kSize, kSize);
      if (!portrait(dressed, w.member, c, error)) return false;
      out.push_back({"portrait_" + w.member + (k == 0 ? "" : "_" + std::to_string(k)), std::move(c)});
    }
  }
  return true;
}

}  // namespace pictures
