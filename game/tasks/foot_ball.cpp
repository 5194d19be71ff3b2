/*
 * Plays a shot as a timed routine and scores it from the contacts that arrive while the routine
 * waits. Both kick entry points fill a Shot and pass through start_kick, whose kicking_ flag
 * admits one kick at a time; KickSequence then aims, waits, calls kick_off, waits again and ends
 * in reset_pitch. The two sides meet in hit and count: the sequence arms hit, on_collision_begin
 * spends it to lower count, and the sequence reads count after the flight to choose between reset
 * and stop.
 */
#include "game/tasks/foot_ball.h"

#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

namespace {
constexpr int32_t kGoalsToWin = 5;
constexpr float kKickForce = 3000;  // newtons towards the goal (world -X), for one step
constexpr float kLift = 450;        // newtons up, for one step
constexpr float kSideForce = 300;   // newtons along world z, towards the receiving child's side
constexpr float kDaughterSpin = 30000;
constexpr float kSonSpin = 300;
}  // namespace

std::string goals_remaining_text(int32_t count) { return std::to_string(count) + " Goals Remaining"; }

const char* pass_instruction(bool to_son) {
  return to_son ? "Pass the Ball to Your Son" : "Pass the Ball to Your Daughter";
}

void FootBall::start() {
  GameManager* gm = world().find_first<GameManager>(true);
  if (!gm) {
    report_problem("there is no GameManager in the scene, so no kick can win the level");
  } else {
    GM = gm->id();
    if (SceneObject* member = gm->controlled()) {
      Player = member->id();
      if (auto* anim = member->get<AnimationController>()) anim->root_motion = true;
    }
  }
  count = kGoalsToWin;
  TotalChances = 8;
  PassedToSon = false;
  show_goals_remaining();
  if (Cameras.size() < 3) report_problem("Cameras needs three entries: aiming, kick close-up and flight");
}

void FootBall::FatherToDaughter() { start_kick({Daughter, kSideForce, kDaughterSpin, false}); }

void FootBall::FatherToSon() { start_kick({Son, -kSideForce, kSonSpin, true}); }

void FootBall::start_kick(Shot shot) {
  // The buttons hide at the press; a second press in the same frame (or from a script) must not
  // push the ball twice.
  if (kicking_) return;
  // Set before the routine starts and cleared only once reset_pitch has run; after the winning
  // shot it stays set, so no further kick begins.
  kicking_ = true;
  // The banner names the child this kick goes to, through the shot and on the spot afterwards.
  PassedToSon = shot.to_son;
  if (Label* label = get(Ins)) label->text = pass_instruction(PassedToSon);
  start_routine(KickSequence(shot));
}

Routine FootBall::KickSequence(Shot shot) {
  // Arms one goal for this kick: net contacts after the first find it false and leave count alone.
  hit = true;
  // A kinematic body would not answer the forces of kick_off, and reset_pitch leaves it in that
  // state.
  if (auto* body = get_component<RigidBody>()) body->kinematic = false;
  if (SceneObject* child = get(shot.faces)) {
    Vec3 at = child->position();
    // Aiming at the ball's own height keeps the turn level, so the up axis that kick_off spins
    // about is not tipped towards the child.
    at.y = object().position().y;
    object().look_at(at);
  }
  set_active(KickControls, false);
  set_camera(0, false);
  set_camera(1, true);
  if (SceneObject* father = get(Player)) {
    if (auto* anim = father->get<AnimationController>()) anim->Play(kick.name);
  }
  co_await wait(kWindUp);

  kick_off(shot);
  co_await wait(kFlight);

  set_active(Defended, false);
  set_active(Win, false);
  // With count at 2, a goal in flight leaves 1 and the pitch is reset; at 1 it leaves 0 and the
  // routine ends before the fade.
  if (count <= 0) co_return;  // the level is being won: the pitch stays as the shot left it
  if (GameManager* gm = get(GM)) gm->ImageFade();
  co_await wait(kFadeDark);
  reset_pitch();
  kicking_ = false;
}

void FootBall::kick_off(const Shot& shot) {
  if (SceneObject* rig = keeper_rig()) {
    if (auto* anim = rig->get<AnimationController>()) anim->Play("KeeperTake");
  }
  set_camera(1, false);
  set_camera(2, true);
  if (auto* body = get_component<RigidBody>()) {
    // The three pushes add up to (-3000, 300, 450) for the daughter and (-3000, -300, 450) for the
    // son: 300 / 3000 is a drift of about 6 degrees to either side.
    body->add_force({-kKickForce, 0, 0});
    body->add_force({0, 0, shot.side_force});
    body->add_force({0, kLift, 0});
    body->add_torque(object().up() * shot.spin);
  } else {
    report_problem("the ball has no RigidBody to kick");
  }
  // The keeper's own controller rests while the rig below it plays the dive; reset_pitch turns it
  // on again.
  if (SceneObject* keeper = get(Keeper)) {
    if (auto* anim = keeper->get<AnimationController>()) anim->set_enabled(false);
  }
}

void FootBall::reset_pitch() {
  if (SceneObject* keeper = get(Keeper)) {
    if (auto* anim = keeper->get<AnimationController>()) anim->set_enabled(true);
  }
  if (SceneObject* rig = keeper_rig()) {
    if (auto* anim = rig->get<AnimationController>()) anim->Play("Idle");
    // Local zero puts the rig back onto its Keeper parent, wherever that stands, undoing any shift
    // from the dive.
    rig->set_local_position(Vec3::zero());
    rig->set_rotation(Quat::euler(0, 90, 0));
  }
  set_camera(2, false);
  set_camera(0, true);
  set_active(KickControls, true);
  if (SceneObject* spot = get(FootballPosition)) object().set_position(spot->position());
  if (auto* body = get_component<RigidBody>()) {
    body->kinematic = true;
    // A kinematic body keeps what it was given; the next kick must start from rest.
    body->velocity = Vec3::zero();
    body->angular_velocity = Vec3::zero();
  }
  if (GameManager* gm = get(GM)) gm->LevelPositions();
  show_goals_remaining();
}

// The parameter is called contact here, not hit as in the header, because that name would hide the
// field hit that the goal branch tests.
void FootBall::on_collision_begin(const Collision& contact) {
  if (contact.other_tag == "Defended") set_active(Defended, true);
  if (contact.other_tag == "Goal") {
    set_active(Defended, false);
    set_active(Win, true);
    if (hit) {
      --count;
      hit = false;
      // Leaves Ins alone, so the pass instruction stays up until reset_pitch writes the count
      // there.
      show_count();
      if (count == 0) {
        if (GameManager* gm = get(GM)) gm->LevelComplete();
      }
    }
  }
  if (TotalChances < count) {
    if (GameManager* gm = get(GM)) gm->failLevel();
  }
}

void FootBall::show_goals_remaining() const {
  if (Label* label = get(Ins)) label->text = goals_remaining_text(count);
  show_count();
}

void FootBall::show_count() const {
  if (Label* label = get(CountText)) label->text = goals_remaining_text(count);
}

// An index past the end is skipped, so a short Cameras list loses a view but the kick still runs.
void FootBall::set_camera(size_t index, bool active) const {
  if (index < Cameras.size()) set_active(Cameras[index], active);
}

SceneObject* FootBall::keeper_rig() const {
  SceneObject* keeper = get(Keeper);
  if (!keeper || keeper->child_count() == 0) return nullptr;
  return keeper->child(0);
}

void FootBall::describe(TypeBuilder<FootBall>& t) {
  t.field("Daughter", &FootBall::Daughter)
      .field("Son", &FootBall::Son)
      .field("KickControls", &FootBall::KickControls)
      .field("Player", &FootBall::Player)
      .field("kick", &FootBall::kick)
      .field("GM", &FootBall::GM)
      .field("Cameras", &FootBall::Cameras)
      .field("Ins", &FootBall::Ins)
      .field("Win", &FootBall::Win)
      .field("Defended", &FootBall::Defended)
      .field("Keeper", &FootBall::Keeper)
      .field("FootballPosition", &FootBall::FootballPosition)
      .field("count", &FootBall::count)
      .field("hit", &FootBall::hit)
      .field("TotalChances", &FootBall::TotalChances)
      .field("CountText", &FootBall::CountText)
      .field("PassedToSon", &FootBall::PassedToSon);
  t.op("FatherToDaughter", &FootBall::FatherToDaughter).op("FatherToSon", &FootBall::FatherToSon);
}

}  // namespace fd
