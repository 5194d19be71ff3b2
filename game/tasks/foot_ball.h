#pragma once
// The football on the park's pitch (level 6): it owns the goal count, the two kicks and what its
// contacts mean.
//
// A kick (FatherToDaughter or FatherToSon, from the kick buttons) is a scripted shot: the father
// plays the state named like `kick` under the close-up camera; 1.4 s later the keeper dives, the
// flight camera takes over and the ball gets one step of force (3000 N towards -X, 300 N sideways,
// 450 N up, a spin about its own up axis); 4 s later the goal and save displays go and, unless the
// fifth goal has been scored, the screen fades and 1 s later ball, keeper, cameras and father are
// reset. One step of force is F * 0.02 s of impulse: the ball's mass (authored) sets how fast it
// flies.
//
// Contacts: a "Defended" body (the keeper) shows the save display; a "Goal" body (the net) shows
// the goal display and, once per kick, counts a goal; the fifth completes the level. The level
// cannot be lost: TotalChances is 8 and nothing spends it, so its check never fires.
#include <cstdint>
#include <vector>

#include "engine/scene/type_info.h"
#include "engine/ui/label.h"

namespace fd {

class GameManager;

class FootBall : public Component {
 public:
  ObjectRef Daughter, Son;        // the children the two kicks face
  ObjectRef KickControls;         // the kick buttons, hidden while a kick plays
  ObjectRef Player;               // the controlled member, taken on the first frame
  ClipAsset kick;                 // its name is the father's kick state
  Ref<GameManager> GM;            // found on the first frame
  std::vector<ObjectRef> Cameras; // [0] aiming, [1] kick close-up, [2] flight
  Ref<Label> Ins;                 // goals remaining, or which child to pass to
  ObjectRef Win;                  // goal display
  ObjectRef Defended;             // save display
  ObjectRef Keeper;               // own controller; its first child has "KeeperTake" and "Idle"
  ObjectRef FootballPosition;     // where the ball goes back after a kick
  int32_t count = 5;              // goals still needed
  bool hit = false;               // a kick is in flight and has not scored yet
  int32_t TotalChances = 8;       // never spent: the football level cannot be lost
  // Optional: a label that always shows the goals still needed. Ins shows them only until the
  // spot's pass instruction takes over, so the count would otherwise be off screen during play.
  Ref<Label> CountText;
  // The child the last kick went to (the daughter before the first): the pass instruction names
  // this child, so that it never asks for one pass while the player is making the other.
  bool PassedToSon = false;

  void FatherToDaughter();
  void FatherToSon();

  // Seconds from a kick's press to the push, and from the push to the end of the shot.
  static constexpr float kWindUp = 1.4f;
  static constexpr float kFlight = 4.0f;
  static constexpr float kFadeDark = 1.0f;  // from the fade's start to the reset, under the dark

  // A kick is playing (from the press to its reset, or to the end of the winning shot).
  bool kicking() const { return kicking_; }

  void start() override;
  void on_collision_begin(const Collision& hit) override;

  static void describe(TypeBuilder<FootBall>& t);

 private:
  struct Shot {
    ObjectRef faces;
    float side_force;  // newtons along world z
    float spin;        // newton-metres about the ball's up axis
    bool to_son;
  };
  Routine KickSequence(Shot shot);
  void start_kick(Shot shot);
  void kick_off(const Shot& shot);
  void reset_pitch();
  void show_goals_remaining() const;
  void show_count() const;
  void set_camera(size_t index, bool active) const;
  SceneObject* keeper_rig() const;

  bool kicking_ = false;
};

// "5 Goals Remaining": the count, then the text with its leading blank.
std::string goals_remaining_text(int32_t count);
// The pass instruction naming the child who gets the pass.
const char* pass_instruction(bool to_son);

}  // namespace fd
