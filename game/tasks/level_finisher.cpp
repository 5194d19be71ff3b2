#include "game/tasks/level_finisher.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

namespace {
// Linear drag that lets the car coast to a stop at a driving finish, per second.
constexpr float kBrakingDrag = 6.0f;
}  // namespace

void LevelFinisher::on_create() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void LevelFinisher::on_trigger_enter(SceneObject& other) {
  // Entering again while the finish runs (the body leaves and comes back) starts nothing new.
  if (finishing_ || !other.compare_tag("Player")) return;
  GameManager* gm = get(GM);
  if (!gm) return;
  finishing_ = true;
  if (CarFinish) brake_car();
  gm->GuiOff();
  start_routine(Finish());
}

Routine LevelFinisher::Finish() {
  co_await wait(WinDelay);
  if (GameManager* gm = get(GM)) gm->LevelComplete();
  if (CarFinish) brake_car();
  world().destroy(object().id());
}

void LevelFinisher::brake_car() const {
  GameManager* gm = get(GM);
  if (!gm) return;
  if (SceneObject* car = gm->get(gm->Car)) {
    if (auto* body = car->get<RigidBody>()) body->drag = kBrakingDrag;
  }
  if (Canvas* dashboard = gm->get(gm->DashboardCanvas)) dashboard->set_enabled(false);
}

void LevelFinisher::Enables() { set_active(EnableObjects, true); }

void LevelFinisher::Disables() { set_active(DisableObjects, false); }

void LevelFinisher::describe(TypeBuilder<LevelFinisher>& t) {
  t.field("WinDelay", &LevelFinisher::WinDelay)
      .field("GM", &LevelFinisher::GM)
      .field("CarFinish", &LevelFinisher::CarFinish)
      .field("EnableObjects", &LevelFinisher::EnableObjects)
      .field("DisableObjects", &LevelFinisher::DisableObjects);
  t.op("Enables", &LevelFinisher::Enables).op("Disables", &LevelFinisher::Disables);
}

}  // namespace fd
