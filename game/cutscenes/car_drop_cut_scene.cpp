/*
 * Turns the car's arrival into one coroutine: the trigger accepts the car, the routine brakes it
 * and swaps the two object lists, and after a pause it gets the listed characters and the
 * controlled member out. Everything outside the lists is reached through GM, so the trigger
 * ignores the car until start has found the level controller. The controller, the car and the
 * member are looked up again after the pause instead of being held as pointers across it.
 * Destroying the trigger's object comes last.
 */
#include "game/cutscenes/car_drop_cut_scene.h"

#include "engine/kits/minimap_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/player/car_player.h"
#include "game/player/player_animation_c.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"
#include "game/player/walker_link.h"

namespace fd {

namespace {
// Linear drag that brakes the car at the drop-off, per second.
constexpr float kBrakingDrag = 5.0f;
// Seconds of game time between the car's arrival and everyone getting out.
constexpr float kGetOutDelay = 1.0f;
// Metres between passengers stepping out in a row behind the driver's door.
constexpr float kPassengerSpacing = 1.1f;
}  // namespace

void CarDropCutScene::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

void CarDropCutScene::on_trigger_enter(SceneObject& other) {
  if (playing_ || !other.compare_tag("Player")) return;
  GameManager* gm = get(GM);
  if (!gm || other.id() != gm->Car.id) return;
  // Set before the routine starts and never cleared, so a car that leaves and re-enters during the
  // pause cannot start a second drop-off.
  playing_ = true;
  start_routine(PerformSomethingIDontKnowRightNow());
}

Routine CarDropCutScene::PerformSomethingIDontKnowRightNow() {
  if (GameManager* gm = get(GM)) {
    if (SceneObject* car = gm->get(gm->Car)) {
      if (auto* body = car->get<RigidBody>()) body->drag = kBrakingDrag;
      if (auto* ride = car->get<CarPlayer>()) ride->ride_ended_elsewhere();
    }
    if (Canvas* dashboard = gm->get(gm->DashboardCanvas)) dashboard->set_enabled(false);
  }
  // Enable runs first, so an object named in both lists ends up inactive.
  Enable();
  Disable();
  co_await wait(kGetOutDelay);

  // Counts only the characters that were still hidden. With three entries of which the second is
  // already visible, the others take places 1 and 2, which leaves no gap in the row.
  int place = 0;
  for (const Players& p : P) {
    SceneObject* character = get(p.PlayersNavMesh);
    if (!character) {
      report_problem("an entry of P has no character (PlayersNavMesh)");
      continue;
    }
    if (!character->active_self()) step_out_beside_car(*character, ++place);
    set_walking_on_own(*character, true);
    if (!send_walking_to(*character, p.Destinations)) {
      report_problem("'" + character->name() + "' cannot be sent to its Destinations: no target, or no walker and no agent");
    }
  }

  GameManager* gm = get(GM);
  SceneObject* member = gm ? gm->controlled() : nullptr;
  if (member) {
    SceneObject* car = gm->get(gm->Car);
    const CarPlayer* ride = car ? car->get<CarPlayer>() : nullptr;
    if (SceneObject* out = ride ? get(ride->OutPosition) : nullptr) {
      member->set_position(out->position());
      member->set_rotation(out->rotation());
    } else {
      report_problem("the car has no OutPosition, so the member gets out where it got in");
    }
    // Position and rotation are set before this, so a member that was hidden appears beside the
    // car and not where it got in.
    member->set_active(true);
    if (auto* c = member->get<PlayerAnimationC>()) c->set_enabled(true);
    if (auto* c = member->get<PlayerInputControllerC>()) c->set_enabled(true);
    if (auto* c = member->get<PlayerMove>()) c->set_enabled(true);
    if (SceneObject* map = gm->get(gm->Map)) {
      if (auto* minimap = map->get<MinimapController>()) minimap->target = member->id();
    }
    // The walking controls of the layout the player chose: the lists can show the joystick, but
    // only the level controller knows which layout is on screen.
    gm->CharacterControls();
  }
  world().destroy(object().id());
}

// Place 2, for example, stands 2.2 m behind OutPosition along the car's forward axis. Without a
// car, a CarPlayer or an OutPosition the passenger is still shown, at the place where it was left.
void CarDropCutScene::step_out_beside_car(SceneObject& passenger, int place) const {
  const GameManager* gm = get(GM);
  SceneObject* car = gm ? gm->get(gm->Car) : nullptr;
  const CarPlayer* ride = car ? car->get<CarPlayer>() : nullptr;
  SceneObject* out = ride ? get(ride->OutPosition) : nullptr;
  if (out) {
    // In a row behind the driver, who gets out at OutPosition itself.
    passenger.set_position(out->position() - car->forward() * (kPassengerSpacing * float(place)));
    passenger.set_rotation(out->rotation());
  }
  passenger.set_active(true);
}

void CarDropCutScene::Enable() { set_active(EnableObjects, true); }

void CarDropCutScene::Disable() { set_active(DisableObject, false); }

void CarDropCutScene::describe(TypeBuilder<CarDropCutScene>& t) {
  t.field("P", &CarDropCutScene::P)
      .field("GM", &CarDropCutScene::GM)
      .field("EnableObjects", &CarDropCutScene::EnableObjects)
      .field("DisableObject", &CarDropCutScene::DisableObject);
  t.op("Enable", &CarDropCutScene::Enable).op("Disable", &CarDropCutScene::Disable);
}

}  // namespace fd
