/*
 * Runs a seating as one routine that the trigger entry starts. The entry stops the walk animation,
 * stores the arriving character in temp (and in Player for a player's seat) and sets seating_,
 * which blocks further entries until the routine clears it. The routine finds its objects again
 * from those references after each wait, so one that has gone is skipped and the remaining steps
 * still run.
 */
#include "game/tasks/sit_here.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/core/unwritten_classes.h"

namespace fd {

namespace {
constexpr float kStep = 1.0f;  // seconds of game time between the seating's steps
}  // namespace

void SitHere::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

void SitHere::on_trigger_enter(SceneObject& other) {
  // One seating at a time: a sitter shuffling in and out of the volume while it sits down does not
  // start a second one over the first.
  if (seating_ || other.name() != SitterName) return;
  if (auto* a = other.get<AnimationController>()) a->set_bool("walk", false);
  if (PlayerSit) {
    Player = other.id();
    if (GameManager* g = get(GM)) set_active(g->Controls, false);
  }
  temp = other.id();
  seating_ = true;
  start_routine(Seating());
}

Routine SitHere::Seating() {
  co_await wait(kStep);
  // The chair adds a step: with one, the place is taken 2 s after the entry and the sit-down state
  // plays at 3 s; without one, at 1 s and 2 s.
  if (SceneObject* chair = get(Chair)) {
    unwritten::ChairBack.set_enabled(chair, true);
    co_await wait(kStep);
  }
  SceneObject* sitter = get(PlayerSit ? Player : temp);
  if (SceneObject* seat = get(SittingPosition); sitter && seat) {
    sitter->set_position_and_rotation(seat->position(), seat->rotation());
  } else if (!seat) {
    report_problem("SittingPosition is not set, so the sitter sits where it stands");
  }
  EnableObjects();
  // This object must stay out of Disables: hiding it would stop the routine at the wait below,
  // before the sit-down state and the level's completion.
  DisableObjects();
  co_await wait(kStep);
  if (SceneObject* t = get(temp)) {
    if (auto* a = t->get<AnimationController>(); a && !anim.is_none()) a->play_clip(anim.name);
  }
  if (levelFinish) {
    if (GameManager* g = get(GM)) g->LevelComplete();
  }
  // From here a seat that stays can take its next sitter; a player's seat is removed instead.
  seating_ = false;
  if (PlayerSit) world().destroy(object().id());
}

void SitHere::EnableObjects() { set_active(Enables, true); }

void SitHere::DisableObjects() { set_active(Disables, false); }

void SitHere::describe(TypeBuilder<SitHere>& t) {
  t.field("anim", &SitHere::anim)
      .field("temp", &SitHere::temp)
      .field("Chair", &SitHere::Chair)
      .field("SitterName", &SitHere::SitterName)
      .field("Player", &SitHere::Player)
      .field("PlayerSit", &SitHere::PlayerSit)
      .field("SittingPosition", &SitHere::SittingPosition)
      .field("GM", &SitHere::GM)
      .field("levelFinish", &SitHere::levelFinish)
      .field("Enables", &SitHere::Enables)
      .field("Disables", &SitHere::Disables);
  t.op("EnableObjects", &SitHere::EnableObjects).op("DisableObjects", &SitHere::DisableObjects);
}

}  // namespace fd
