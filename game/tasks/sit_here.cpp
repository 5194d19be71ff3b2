#include "game/tasks/sit_here.h"

#include "engine/anim/animation_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/npc/nav_mesh_test.h"
#include "game/tasks/clip_state.h"
#include "game/world/chair_back.h"

namespace fd {

namespace {
constexpr float kSitFade = 0.2f;  // seconds into the sit-down animation
}  // namespace

void SitHere::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
  FD_CHECK_OR_REPORT(get(SittingPosition), "SittingPosition is empty; the seat has nowhere to put " + SitterName);
}

void SitHere::on_trigger_enter(SceneObject& other) {
  // One seating at a time: the sitter's own body may leave and come back while it is being seated.
  if (seating_ || other.name() != SitterName) return;
  seating_ = true;
  if (auto* a = other.get_in_children<AnimationController>(true)) a->set_bool("walk", false);
  if (PlayerSit) {
    Player = other.id();
    if (GameManager* gm = get(GM)) set_active(gm->Controls, false);
  }
  temp = other.id();
  start_routine(Seating());
}

Routine SitHere::Seating() {
  co_await wait(kStep);
  if (SceneObject* chair = get(Chair)) {
    if (auto* slide = chair->get<ChairBack>()) slide->set_enabled(true);
    co_await wait(kStep);
  }
  SceneObject* sitter = get(PlayerSit ? Player : temp);
  if (sitter) put_on_seat(*sitter);
  EnableObjects();
  DisableObjects();
  co_await wait(kStep);
  if (SceneObject* arrived = get(temp)) {
    if (auto* a = arrived->get_in_children<AnimationController>(true)) play_clip_state(*a, anim, kSitFade);
  }
  if (levelFinish) {
    if (GameManager* gm = get(GM)) gm->LevelComplete();
  }
  seating_ = false;
  if (PlayerSit) world().destroy(object().id());
}

void SitHere::put_on_seat(SceneObject& sitter) {
  if (!PlayerSit) {
    if (auto* walker = sitter.get<NavMeshTest>()) walker->set_enabled(false);
    if (auto* agent = sitter.get<NavAgent>()) agent->set_enabled(false);
  }
  SceneObject* place = get(SittingPosition);
  if (!place) return;
  sitter.set_position(place->position());
  sitter.set_rotation(place->rotation());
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
