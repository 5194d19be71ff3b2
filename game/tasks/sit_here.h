#pragma once
// A seat: a trigger volume that seats the character it is for (the object named SitterName, the
// player or anyone else, whatever its tag). On arrival the character's "walk" is cleared (and, for
// the player, the on-screen controls go); 1 s later a chair, if there is one, slides back and the
// seating waits 1 s more; then the character is put at SittingPosition, the Enables come on and the
// Disables go; 1 s later it plays the sit-down animation (anim), and the seat completes the level
// when it is a finish. A seat for the player is used once and destroyed; a seat for anyone else
// stays and seats its character again at each new arrival.
//
// A character walking on its own is stopped when it is put on the seat (its walker and agent
// switched off), or its agent would walk it off the seat again.
#include <string>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class SitHere : public Component {
 public:
  ClipAsset anim;                   // its state is the sit-down animation
  ObjectRef temp;                   // the character that arrived
  ObjectRef Chair;                  // or none: a chair that slides back (its ChairBack)
  std::string SitterName;           // the object name of the character this seat is for
  ObjectRef Player;                 // the arriving character, when PlayerSit
  bool PlayerSit = false;           // the seat is for the player
  ObjectRef SittingPosition;        // the seat's place and facing
  Ref<GameManager> GM;              // looked up on the first frame
  bool levelFinish = false;         // taking the seat completes the level
  std::vector<ObjectRef> Enables;   // made active when the character is put on the seat
  std::vector<ObjectRef> Disables;  // made inactive then

  static constexpr float kStep = 1;  // seconds between the seating's steps

  void EnableObjects();
  void DisableObjects();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<SitHere>& t);

 private:
  Routine Seating();
  void put_on_seat(SceneObject& sitter);
  bool seating_ = false;
};

}  // namespace fd
