#pragma once
// A background dancer of the dance floor: 4 s after its first frame, and every 4 s after that, it
// changes to a dance picked at random from Anims (the state of that clip).
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class Dancers : public Component {
 public:
  std::vector<ClipAsset> Anims;  // the dances it picks from

  static constexpr float kChangeSeconds = 4;

  void ChangeDacne();

  void start() override;
  static void describe(TypeBuilder<Dancers>& t);

 private:
  Routine ChangeEvery();
};

}  // namespace fd
