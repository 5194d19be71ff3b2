#pragma once
// A seat: a trigger volume that seats the character named SitterName (the player or another family
// member, whatever its tag) when it walks in. One second later the chair slides back if there is one
// (then another second), the character takes the seat's place and facing (SittingPosition) and the
// seat's lists switch; one second after that it plays the sit-down state `anim`, and the level
// completes if levelFinish is set.
//
// A seat for the player takes the touch controls away for good and is used once; a seat that does
// not finish the level gives them back through its Enables list (authored). A seat for another
// character stays and seats it again whenever it comes back.
#include <string>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class SitHere : public Component {
 public:
  ClipAsset anim;              // the sit-down state's name
  ObjectRef temp;              // the character that arrived
  ObjectRef Chair;             // optional: a chair with a slide-back component
  std::string SitterName;      // the scene-object name of the character this seat is for
  ObjectRef Player;            // the arriving character, when PlayerSit is set
  bool PlayerSit = false;      // the seat is for the player
  ObjectRef SittingPosition;   // the seat's place and facing
  Ref<GameManager> GM;         // looked up on the first frame
  bool levelFinish = false;    // taking the seat completes the level
  std::vector<ObjectRef> Enables, Disables;

  void EnableObjects();
  void DisableObjects();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<SitHere>& t);

 private:
  Routine Seating();
  bool seating_ = false;
};

}  // namespace fd
