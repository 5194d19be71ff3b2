/*
 * Interrupts a cleaner's walk for one timed animation and then sends it on. The trigger entry
 * switches the walker and agent off and queues AgainSafai, which undoes this in reverse and hides
 * the stop. Done is the guard between them: once it is set, later entries are ignored. The cleaner
 * is looked up again in each step, so one that has gone in the meantime is skipped.
 */
#include "game/tasks/safai_program.h"

#include "engine/anim/animation_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/npc/nav_mesh_test.h"
#include "game/tasks/clip_state.h"

namespace fd {

namespace {
constexpr float kCleanFade = 0.25f;  // seconds from the walk into the cleaning
}  // namespace

void SafaiProgram::start() {
  SceneObject* cleaner = get(Player);
  FD_CHECK_OR_REPORT(cleaner, "Player is empty; nobody cleans at this stop");
  FD_CHECK_OR_REPORT(cleaner->get<NavMeshTest>() && cleaner->get<NavAgent>(),
                     cleaner->path() + " has no NavAgent and NavMeshTest; it cannot walk on from the stop");
}

void SafaiProgram::on_trigger_enter(SceneObject& other) {
  if (Done || !other.compare_tag("OtherPlayers")) return;
  SceneObject* cleaner = get(Player);
  // Matched by name, not identity: the body that enters may be another object, but the one stopped
  // is always the one Player refers to.
  if (!cleaner || other.name() != cleaner->name()) return;
  set_walking(*cleaner, false);
  if (auto* anim = cleaner->get_in_children<AnimationController>(true)) {
    // The walker is stopped short of its arrival radius, so its "walk" is still on; left on, the
    // controller would walk the cleaner on the spot instead of cleaning.
    anim->set_bool("walk", false);
    anim->root_motion = true;
    play_clip_state(*anim, Clean, kCleanFade);
  }
  EnableObjects();
  DisableObjects();
  // A delayed call still runs when this object is inactive, so Disables may hold the stop itself.
  invoke("AgainSafai", NextDelayTime);
  Done = true;
}

void SafaiProgram::AgainSafai() {
  if (SceneObject* cleaner = get(Player)) {
    if (auto* walker = cleaner->get<NavMeshTest>()) {
      // Set while the walker is still off, so it already has the new target when it comes back on.
      if (get(NextDestination)) walker->Destination = NextDestination;
    }
    // Root motion ends before the agent returns, so the clip and the agent do not both move the
    // cleaner.
    if (auto* anim = cleaner->get_in_children<AnimationController>(true)) anim->root_motion = false;
    set_walking(*cleaner, true);
  }
  object().set_active(false);
}

void SafaiProgram::set_walking(SceneObject& cleaner, bool on) const {
  if (auto* walker = cleaner.get<NavMeshTest>()) walker->set_enabled(on);
  if (auto* agent = cleaner.get<NavAgent>()) agent->set_enabled(on);
}

void SafaiProgram::EnableObjects() { set_active(Enables, true); }

void SafaiProgram::DisableObjects() { set_active(Disables, false); }

void SafaiProgram::describe(TypeBuilder<SafaiProgram>& t) {
  t.field("Clean", &SafaiProgram::Clean)
      .field("NextDestination", &SafaiProgram::NextDestination)
      .field("NextDelayTime", &SafaiProgram::NextDelayTime)
      .field("Player", &SafaiProgram::Player)
      .field("Done", &SafaiProgram::Done)
      .field("Enables", &SafaiProgram::Enables)
      .field("Disables", &SafaiProgram::Disables);
  t.op("EnableObjects", &SafaiProgram::EnableObjects)
      .op("DisableObjects", &SafaiProgram::DisableObjects)
      .op("AgainSafai", &SafaiProgram::AgainSafai);
}

}  // namespace fd
