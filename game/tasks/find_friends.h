#pragma once
// A hiding spot of hide-and-seek (level 8). Every spot of the level is active from the level's
// start, since each spot's first frame resets the shared count. The controlled member (tagged
// "Player") stepping in shows the status panel: at a spot where a friend hides (Caught) the find is
// counted, the line reads "You have Caught N friend out of 3", the friend stands up ("Stand") and
// the panel plays "StatusText"; at an empty one it reads "No one here! Find somewhere else". Either
// way the spot is used up and goes, except at the third find, which hides the controls and 1 s
// later completes the level and removes the spot.
//
// While the member is within CueRadius of a spot where a friend still hides, Cue shows (a rustle
// of the bush, a giggle over it), so that a player who looks around finds them.
#include <cstdint>

#include "engine/scene/type_info.h"
#include "engine/ui/label.h"

namespace fd {

class GameManager;

class FindFriends : public Component {
 public:
  bool Caught = false;                      // a friend hides here
  static inline int32_t friendsCount = 0;   // friends found so far, shared by every spot
  Ref<GameManager> GM;                      // looked up on the first frame
  ObjectRef HidingPerson;                   // the friend hiding here
  ObjectRef StatusPanel;                    // has an animation controller with the state "StatusText"
  Ref<Label> Status;                        // the status line
  ObjectRef Cue;                            // shown while the member is near a friend still hiding
  float CueRadius = 5;                      // m

  static constexpr int32_t kFriends = 3;

  void FinishLevel();

  void start() override;
  void update() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<FindFriends>& t);

 private:
  bool used_ = false;  // the object goes at the end of the frame (or 1 s later): one entry counts
};

// The status line after the `count`-th find.
std::string caught_line(int32_t count);

}  // namespace fd
