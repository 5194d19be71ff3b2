#pragma once
// The dance floor (level 17), a trigger volume. The controlled member (tagged "Player") stepping on
// it takes the stage: he is put at PlayerSpot beside the family, the floor's first child (its
// marker) goes, the walking stick (the second child of the level controller's Controls) and the
// walking HUD hide, and 2 s later the first dance button shows. Each press of the shown button
// starts that dance on the member and every other dancer together, from the clip's start, so that
// they move in time; the button hides at once and, 4 s later, the next one shows, until the fifth
// dance, whose end completes the level.
#include <cstdint>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class DoTheDance : public Component {
 public:
  Ref<GameManager> GM;                  // looked up on the first frame
  std::vector<ClipAsset> Anims;         // the five dances in order; each plays the state of its clip
  std::vector<ObjectRef> DanceButtons;  // one button per dance, each bound to Dance
  ObjectRef Player;                     // the controlled member, taken on the first frame
  std::vector<ObjectRef> OtherPlayers;  // the dancers that dance along
  int32_t count = 0;                    // the current dance
  ObjectRef PlayerSpot;                 // where the member dances; none: where he steps on

  static constexpr int32_t kDances = 5;
  static constexpr float kDanceSeconds = 4;

  void Dance();
  void ShowButton();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<DoTheDance>& t);

 private:
  Routine DanceRoutine();
  bool on_floor_ = false;  // stepping off and on again must not show a button twice
  bool dancing_ = false;   // a dance runs: its button is gone until the next shows
};

}  // namespace fd
