/*
 * Runs one hiding spot of the search. update() shows the cue while the controlled member is near a
 * friend not yet found; the player's first entry uses the spot up, writes the status line and,
 * where a friend hides, raises the static friendsCount. While the count differs from kFriends the
 * entered spot is destroyed at once; otherwise it lives on until FinishLevel.
 */
#include "game/tasks/find_friends.h"

#include <cmath>
#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

std::string caught_line(int32_t count) { return "You have Caught " + std::to_string(count) + " friend out of 3"; }

void FindFriends::start() {
  friendsCount = 0;
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
  set_active(Cue, false);
  if (Caught && !get(HidingPerson)) report_problem("Caught is set but HidingPerson is empty, so no friend stands up here");
}

void FindFriends::update() {
  if (!get(Cue)) return;
  GameManager* gm = get(GM);
  SceneObject* seeker = gm ? gm->controlled() : nullptr;
  bool near = false;
  // used_ keeps the cue down during the second in which the last spot still updates while it waits
  // for FinishLevel.
  if (seeker && Caught && !used_) {
    const Vec3 d = seeker->position() - object().position();
    // Distance is measured on the ground, ignoring height. A member 3 m off in x and 4 m in z is
    // exactly 5 m away, which does not yet count as near for a CueRadius of 5.
    near = std::sqrt(d.x * d.x + d.z * d.z) < CueRadius;
  }
  set_active(Cue, near);
}

void FindFriends::on_trigger_enter(SceneObject& other) {
  if (used_ || !other.compare_tag("Player")) return;
  used_ = true;
  set_active(Cue, false);
  set_active(StatusPanel, true);
  Label* line = get(Status);
  if (!line) report_problem("Status is empty, so the find is not shown");
  if (Caught) {
    ++friendsCount;
    if (line) line->text = caught_line(friendsCount);
    if (SceneObject* friend_ = get(HidingPerson)) {
      if (auto* anim = friend_->get_in_children<AnimationController>(true)) anim->set_bool("Stand", true);
    }
    if (SceneObject* panel = get(StatusPanel)) {
      if (auto* anim = panel->get<AnimationController>()) anim->Play("StatusText");
    }
  } else if (line) {
    line->text = "No one here! Find somewhere else";
  }
  if (friendsCount != kFriends) {
    // The return matters: falling through would hide the controls and schedule the end of the
    // level after any find.
    world().destroy(object().id());
    return;
  }
  if (GameManager* gm = get(GM)) set_active(gm->Controls, false);
  invoke("FinishLevel", 1.0f);
}

void FindFriends::FinishLevel() {
  if (GameManager* gm = get(GM)) gm->LevelComplete();
  world().destroy(object().id());
}

void FindFriends::describe(TypeBuilder<FindFriends>& t) {
  t.field("Caught", &FindFriends::Caught)
      .class_field("friendsCount", &FindFriends::friendsCount)
      .field("GM", &FindFriends::GM)
      .field("HidingPerson", &FindFriends::HidingPerson)
      .field("StatusPanel", &FindFriends::StatusPanel)
      .field("Status", &FindFriends::Status)
      .field("Cue", &FindFriends::Cue)
      .field("CueRadius", &FindFriends::CueRadius);
  t.op("FinishLevel", &FindFriends::FinishLevel);
}

}  // namespace fd
