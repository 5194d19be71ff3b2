/*
 * Chooses a speaker's picture by comparing the material on the member's body with the member's
 * outfit list; the position of the match becomes the picture's suffix.
 */
#include "game/cutscenes/speaker_portrait.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace fd {

std::string dressed_portrait(const std::string& picture, const PlayerTexture* wardrobe) {
  if (!wardrobe) return picture;
  struct Member {
    const char* picture;
    ObjectRef PlayerTexture::*body;
    std::vector<MaterialAsset> PlayerTexture::*outfits;
  };
  // Pointers to members let one loop serve all four bodies and their outfit lists.
  static const Member members[] = {
      {"portrait_father", &PlayerTexture::FatherBody, &PlayerTexture::Fathermat},
      {"portrait_mother", &PlayerTexture::MotherBody, &PlayerTexture::MotherMat},
      {"portrait_son", &PlayerTexture::SonBody, &PlayerTexture::SonMat},
      {"portrait_daughter", &PlayerTexture::DaughterBody, &PlayerTexture::DaughterMat},
  };
  for (const Member& m : members) {
    if (picture != m.picture) continue;
    const SceneObject* body = wardrobe->get(wardrobe->*m.body);
    const MeshRenderer* mesh = body ? body->get<MeshRenderer>() : nullptr;
    if (!mesh) return picture;
    const auto& outfits = wardrobe->*m.outfits;
    // Starts at 1 because the first outfit uses the plain name; a match at index 2 gives the
    // suffix _2.
    for (size_t k = 1; k < outfits.size(); ++k) {
      if (outfits[k] == mesh->material) return picture + "_" + std::to_string(k);
    }
    return picture;
  }
  return picture;
}

}  // namespace fd
