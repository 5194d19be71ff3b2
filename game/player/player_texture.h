#pragma once
// The family's clothes: each member's body mesh wears one material of that member's outfit list.
// The level controller dresses the whole family when a level starts.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class PlayerTexture : public Component {
 public:
  ObjectRef FatherBody, MotherBody, SonBody, DaughterBody;  // skinned meshes with one material
  std::vector<MaterialAsset> Fathermat, MotherMat, SonMat, DaughterMat;

  // The member's body takes the material at `value` of its list. An index the list does not hold
  // is reported and leaves the body as it is.
  void FatherTexture(int value);
  void MotherTexture(int value);
  void SonTexture(int value);
  void DaughterTexture(int value);
  // The four above, father first.
  void AllPlayersTextures(int father, int Mother, int Son, int Daughter);

  static void describe(TypeBuilder<PlayerTexture>& t);

 private:
  void wear(ObjectRef body, const std::vector<MaterialAsset>& outfits, int value, const char* list) const;
};

}  // namespace fd
