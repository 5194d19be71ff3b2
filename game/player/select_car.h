#pragma once
// The cat-colour panel: each of its buttons stores its material index for the cat and wins the
// level. The cat wears the new colour from the next level start on, not at once. An index the level
// controller's CatMat does not hold is reported and not stored; the press still wins the level.
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class SelectCar : public Component {
 public:
  Ref<GameManager> GM;  // the scene's level controller, found on the first frame

  void CatTexture(int value);
  void start() override;

  static void describe(TypeBuilder<SelectCar>& t);
};

}  // namespace fd
