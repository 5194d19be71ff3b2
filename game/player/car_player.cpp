#include "game/player/car_player.h"

#include <string>

#include "engine/kits/car_controller.h"
#include "engine/kits/map_marker.h"
#include "engine/kits/minimap_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/player_animation_c.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"
#include "game/player/rpg_camera.h"
#include "game/player/walker_link.h"

namespace fd {

namespace {

// Seconds of game time from the button to the switch, while the level controller's fade covers
// the screen; and from getting out to freezing the car.
constexpr float kBoardingDelay = 1.0f;
constexpr float kFreezeDelay = 1.0f;
// Linear drag of the car's body, per second: rolling freely while driven; braking to a stop
// (speed falls as exp(-5 t): from 40 km/h it rolls about 2 m) once the driver is out.
constexpr float kDrivingDrag = 0.05f;
constexpr float kStoppingDrag = 5.0f;

}  // namespace

// Who rides along, by level: these family members vanish into the car on boarding.
std::vector<ObjectRef> passengers_for_level(const GameManager& gm, int32_t level) {
  switch (level) {
    case 3:
    case 15: return {gm.Son};
    case 5: return {gm.Mother};
    case 8: return {gm.Mother, gm.Daughter, gm.Son};
    default: return {};
  }
}

void CarPlayer::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

GameManager* CarPlayer::gm() {
  GameManager* g = get(GM);
  if (!g) report_problem("no level controller in the scene, so the car cannot be boarded or left");
  return g;
}

void CarPlayer::EnterInCar() {
  // The button stays under the finger for the fade; a second press must not board twice.
  if (phase_ == Phase::Boarding || phase_ == Phase::Driving) return;
  GameManager* g = gm();
  if (!g) return;
  phase_ = Phase::Boarding;
  g->GuiOff();
  g->ImageFade();
  if (SceneObject* seat = get(SitPlayer)) {
    if (auto* marker = seat->get<MapMarker>()) marker->set_enabled(false);
  }
  invoke("EnteringInCar", kBoardingDelay);
}

void CarPlayer::EnteringInCar() {
  GameManager* g = gm();
  if (!g) return;
  phase_ = Phase::Driving;
  g->PlayerCar();
  g->CarControls();
  g->GuiOn();
  set_driver_input(true);
  if (auto* controller = get_component<CarController>()) controller->set_enabled(true);
  if (auto* body = get_component<RigidBody>()) {
    body->drag = kDrivingDrag;
    body->kinematic = false;
  }
  const int32_t level = g->Level;
  if (level >= 0 && size_t(level) < NextParticle.size()) {
    set_active(NextParticle[size_t(level)], true);
  } else {
    report_problem("NextParticle has no entry for level " + std::to_string(level) + ", so no destination shows");
  }
  set_active(SitPlayer, false);
  set_active(g->CarInButton, false);
  hide_passengers(level);
  set_active(temp, true);
}

void CarPlayer::hide_passengers(int32_t level) const {
  const GameManager* g = get(GM);
  for (ObjectRef ref : passengers_for_level(*g, level)) {
    SceneObject* member = get(ref);
    if (!member) continue;
    member->set_active(false);
    set_walking_on_own(*member, false);
  }
}

void CarPlayer::EnterInTruck() {
  if (phase_ == Phase::Boarding || phase_ == Phase::Driving) return;
  GameManager* g = gm();
  if (!g) return;
  phase_ = Phase::Boarding;
  g->GuiOff();
  g->ImageFade();
  invoke("EnteringInTruck", kBoardingDelay);
}

// The game has one vehicle to board: a truck's control boards the family car.
void CarPlayer::EnteringInTruck() { EnteringInCar(); }

void CarPlayer::OutOfCar() {
  GameManager* g = gm();
  if (!g) return;
  phase_ = Phase::Stopping;
  if (auto* body = get_component<RigidBody>()) body->drag = kStoppingDrag;
  // Nobody at the wheel: the car coasts under its drag whatever keys the walker presses.
  set_driver_input(false);
  set_active(g->MainCamera, true);
  set_active(g->CarCamera, false);
  SceneObject* member = g->controlled();
  if (!member) {
    report_problem("the level controller has no controlled member to get out of the car");
  } else {
    if (SceneObject* out = get(OutPosition)) {
      member->set_position(out->position());
      member->set_rotation(out->rotation());
    } else {
      report_problem("OutPosition is not set, so the member gets out where it got in");
    }
    member->set_active(true);
    if (SceneObject* map = g->get(g->Map)) {
      if (auto* minimap = map->get<MinimapController>()) minimap->target = member->id();
    }
    // A member who drove from the start was never placed: it walks, and the walking camera
    // follows it from behind, as after any placing.
    member->set_tag("Player");
    if (SceneObject* cam = g->get(g->MainCamera)) {
      if (auto* orbit = cam->get<RPGCamera>()) {
        orbit->target = member->id();
        orbit->x = member->heading();
      }
    }
    if (auto* c = member->get<PlayerInputControllerC>()) c->set_enabled(true);
    if (auto* c = member->get<PlayerMove>()) c->set_enabled(true);
    if (auto* c = member->get<PlayerAnimationC>()) c->set_enabled(true);
  }
  g->CharacterControls();
  // The pedals and the wheel go with the dashboard: nothing on foot drives.
  set_active(g->CarGUI, false);
  invoke("Freeze", kFreezeDelay);
}

void CarPlayer::Freeze() {
  // Boarded again within the second: the car is being driven and must not stop dead.
  if (phase_ != Phase::Stopping) return;
  phase_ = Phase::OnFoot;
  if (auto* body = get_component<RigidBody>()) body->kinematic = true;
}

void CarPlayer::ride_ended_elsewhere() {
  phase_ = Phase::OnFoot;
  set_driver_input(false);
}

void CarPlayer::set_driver_input(bool on) const {
  if (auto* controller = get_component<CarController>()) controller->accepts_input = on;
}

void CarPlayer::describe(TypeBuilder<CarPlayer>& t) {
  t.field("SitPlayer", &CarPlayer::SitPlayer)
      .field("OutPosition", &CarPlayer::OutPosition)
      .field("NextParticle", &CarPlayer::NextParticle)
      .field("temp", &CarPlayer::temp)
      .field("GM", &CarPlayer::GM);
  t.op("EnterInCar", &CarPlayer::EnterInCar)
      .op("EnteringInCar", &CarPlayer::EnteringInCar)
      .op("EnterInTruck", &CarPlayer::EnterInTruck)
      .op("EnteringInTruck", &CarPlayer::EnteringInTruck)
      .op("OutOfCar", &CarPlayer::OutOfCar)
      .op("Freeze", &CarPlayer::Freeze);
}

}  // namespace fd
