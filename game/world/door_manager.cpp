/*
 * Runs a timed pass through the door that the door volumes last wrote into the manager's fields.
 * OpenDoorProccess takes the member over, opens the leaf and schedules the two later steps; update
 * meanwhile glides the member onto the mark, PlayerWalk ends the glide and starts the walk, and
 * CloseDoor undoes the take-over. passing_ spans the whole pass and keeps a second one from
 * starting.
 */
#include "game/world/door_manager.h"

#include <algorithm>

#include "engine/anim/animation_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/world/door_leaf.h"
#include "game/world/door_pass_steps.h"
#include "game/world/door_volume.h"

namespace fd {
namespace {

// Eases t, which must lie in 0..1, with no speed at either end: 0.25 gives 0.16, 0.5 gives 0.5.
float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void DoorManager::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

DoorVolume* DoorManager::door() const {
  SceneObject* o = get(DoorCollider);
  return o ? o->get<DoorVolume>() : nullptr;
}

void DoorManager::OpenDoorProccess() {
  SceneObject* member = get(Player);
  SceneObject* mark = get(DoorOpenPosition);
  // The button is only shown while a volume points here; a tap that comes after the member left
  // (the same frame) finds nothing to pass through.
  if (passing_ || !member || !mark) return;
  // From here the volumes' stay and exit events leave the manager's fields alone, so they still
  // name this door when CloseDoor runs.
  passing_ = true;
  GameManager* gm = get(GM);
  if (gm) set_active(gm->Joystick, false);
  set_active(outsideDoorOpenButton, false);
  DoorVolume* volume = door();
  if (Collider* box = volume ? volume->box() : nullptr) box->set_enabled(false);

  take_member(*member, walking_camera(*this, GM));
  lining_up_ = member->id();
  line_up_time_ = 0;
  line_up_from_ = member->position();
  line_up_to_ = mark->position();
  turn_from_ = member->rotation();
  turn_to_ = mark->rotation();

  if (volume) {
    volume->EnableObjects();
    volume->DisableObjects();
    set_leaf_open(get(DoorAnim), volume->parameter(), true);
  }
  set_doorway_blocked(get(DoorAnim), false);
  invoke("PlayerWalk", kWalkDelay);
  // Both delays count from this call, which leaves 2.0 - 0.6 = 1.4 s of walking. kCloseDelay must
  // stay the larger, or the walk would start after the member was handed back.
  invoke("CloseDoor", kCloseDelay);
}

void DoorManager::update() {
  SceneObject* member = get(lining_up_);
  if (!member) return;
  line_up_time_ += world().time().delta;
  // Capped at 1 so that a long frame cannot overshoot the mark. After 0.1 s t is 0.33 and the
  // member is 26% of the way.
  const float t = std::min(1.0f, line_up_time_ / kLineUpSeconds);
  member->set_position_and_rotation(lerp(line_up_from_, line_up_to_, smooth(t)),
                                    slerp(turn_from_, turn_to_, smooth(t)));
  // Ends the glide, which would otherwise keep pinning the member to the mark against the walk's
  // root motion.
  if (t >= 1) lining_up_ = {};
}

void DoorManager::PlayerWalk() {
  SceneObject* member = get(Player);
  if (!member) return;
  // The walk starts on the mark, even on a frame so slow that the glide had not got there.
  if (lining_up_ == member->id()) {
    member->set_position_and_rotation(line_up_to_, turn_to_);
    lining_up_ = {};
  }
  walk_member_through(*member);
}

void DoorManager::CloseDoor() {
  GameManager* gm = get(GM);
  if (gm) set_active(gm->Joystick, true);
  // Each part has its own null test, so if the member is gone by now the door still shuts, the
  // joystick returns and passing_ clears.
  if (SceneObject* member = get(Player)) hand_member_back(*member, walking_camera(*this, GM));
  DoorVolume* volume = door();
  if (Collider* box = volume ? volume->box() : nullptr) box->set_enabled(true);
  if (volume) set_leaf_open(get(DoorAnim), volume->parameter(), false);
  set_doorway_blocked(get(DoorAnim), true);
  lining_up_ = {};
  passing_ = false;
}

void DoorManager::describe(TypeBuilder<DoorManager>& t) {
  t.field("outsideDoorOpenButton", &DoorManager::outsideDoorOpenButton)
      .field("Player", &DoorManager::Player)
      .field("DoorOpenPosition", &DoorManager::DoorOpenPosition)
      .field("DoorAnim", &DoorManager::DoorAnim)
      .field("DoorCollider", &DoorManager::DoorCollider)
      .field("GM", &DoorManager::GM);
  t.op("OpenDoorProccess", &DoorManager::OpenDoorProccess)
      .op("PlayerWalk", &DoorManager::PlayerWalk)
      .op("CloseDoor", &DoorManager::CloseDoor);
}

}  // namespace fd
