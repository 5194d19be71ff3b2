#pragma once
// The bath point: a trigger volume that gives the bath when the controlled member (tagged "Player")
// walks in. This step's marker and the ObjectsOnOff list go at once; 1 s later the eye blink closes
// over the bath with "Bath Time..." for 2 s; 6 s after that the list comes back, the next step's
// marker comes on and the point destroys itself (it plays once).
//
// So that the bath is seen, not only blinked over, the point may also show the bath itself: with
// BathAnim set the member is put at BathSpot (position and facing) and plays that animation at the
// tub, and the Bathing objects (the children in the foam) are shown, from the entry until the end.
// The joystick is taken away for the whole bath, so the member stays at the tub under the blink;
// it comes back, with the member standing, when the bath ends.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class Bathroom : public Component {
 public:
  Ref<GameManager> GM;                  // looked up on the first frame
  ObjectRef ThisParticle;               // this step's marker, hidden on entry
  ObjectRef NextParticle;               // the next step's marker, shown at the end
  std::vector<ObjectRef> ObjectsOnOff;  // hidden during the bath
  std::vector<ObjectRef> Bathing;       // shown during the bath
  ObjectRef BathSpot;                   // or none: where the member stands at the tub
  ClipAsset BathAnim;                   // or none: what the member plays there

  static constexpr float kBlinkDelay = 1;   // seconds from the entry to the blink
  static constexpr float kBlinkText = 2;    // seconds "Bath Time..." stays
  static constexpr float kBathLength = 6;   // seconds from the blink to the end

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<Bathroom>& t);

 private:
  Routine Bath();
  void show_member_bathing(GameManager& gm) const;
  void end_member_bathing(GameManager& gm) const;
  bool bathing_ = false;
};

}  // namespace fd
