/*
 * Dresses four family members by swapping the material on each one's body mesh. The public calls
 * only pick a body and its list; wear() checks the index and does the assignment for them.
 * describe() makes the fields and the calls reachable by name.
 */
#include "game/player/player_texture.h"

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace fd {

void PlayerTexture::wear(ObjectRef body, const std::vector<MaterialAsset>& outfits, int value, const char* list) const {
  // With three outfits, 0 to 2 pass while 3 and -1 are reported; an empty list refuses every
  // index.
  if (value < 0 || size_t(value) >= outfits.size()) {
    report_problem(std::string(list) + " has no entry " + std::to_string(value) + " (it holds " +
                   std::to_string(outfits.size()) + ")");
    return;
  }
  // A missing body, or one without a MeshRenderer, is passed over without a report.
  SceneObject* o = get(body);
  if (auto* mesh = o ? o->get<MeshRenderer>() : nullptr) mesh->material = outfits[size_t(value)];
}

// The quoted list name serves only the report, so it should match the field passed beside it.
void PlayerTexture::FatherTexture(int value) { wear(FatherBody, Fathermat, value, "Fathermat"); }
void PlayerTexture::MotherTexture(int value) { wear(MotherBody, MotherMat, value, "MotherMat"); }
void PlayerTexture::SonTexture(int value) { wear(SonBody, SonMat, value, "SonMat"); }
void PlayerTexture::DaughterTexture(int value) { wear(DaughterBody, DaughterMat, value, "DaughterMat"); }

// Each index is checked on its own: a bad one for the father still lets the other three change.
void PlayerTexture::AllPlayersTextures(int father, int Mother, int Son, int Daughter) {
  FatherTexture(father);
  MotherTexture(Mother);
  SonTexture(Son);
  DaughterTexture(Daughter);
}

void PlayerTexture::describe(TypeBuilder<PlayerTexture>& t) {
  t.field("FatherBody", &PlayerTexture::FatherBody)
      .field("MotherBody", &PlayerTexture::MotherBody)
      .field("SonBody", &PlayerTexture::SonBody)
      .field("DaughterBody", &PlayerTexture::DaughterBody)
      .field("Fathermat", &PlayerTexture::Fathermat)
      .field("MotherMat", &PlayerTexture::MotherMat)
      .field("SonMat", &PlayerTexture::SonMat)
      .field("DaughterMat", &PlayerTexture::DaughterMat);
  t.op("FatherTexture", &PlayerTexture::FatherTexture)
      .op("MotherTexture", &PlayerTexture::MotherTexture)
      .op("SonTexture", &PlayerTexture::SonTexture)
      .op("DaughterTexture", &PlayerTexture::DaughterTexture);
  // Four arguments are unpacked by position here, so their order must stay father, mother, son,
  // daughter.
  t.op("AllPlayersTextures", {ArgKind::Int, ArgKind::Int, ArgKind::Int, ArgKind::Int},
       [](PlayerTexture& p, const std::vector<OpArg>& a) {
         p.AllPlayersTextures(std::get<int>(a[0]), std::get<int>(a[1]), std::get<int>(a[2]), std::get<int>(a[3]));
       });
}

}  // namespace fd
