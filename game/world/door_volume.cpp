/*
 * Reacts to bodies in the trigger box on one side of a door. A walker opens the leaf directly and
 * a delayed CloseImmediate shuts it; the member only makes the volume write its door into the
 * manager, whose button then starts the pass. OpenDoorProccess here is a separate pass that uses
 * this door's own Player and ends in the routine OwnPassClosing.
 */
#include "game/world/door_volume.h"

#include "engine/anim/animation_controller.h"
#include "engine/kits/minimap_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/world/door_leaf.h"
#include "game/world/door_pass_steps.h"
#include "game/world/door_manager.h"

namespace fd {
namespace {

constexpr std::string_view kMember = "Player";
constexpr std::string_view kWalker = "OtherPlayers";

}  // namespace

// Takes the first box-shaped trigger and skips solid colliders and other shapes on the same
// object.
Collider* DoorVolume::box() const {
  for (Collider* c : object().get_all<Collider>()) {
    if (c->is_trigger && c->shape == "box") return c;
  }
  return nullptr;
}

DoorManager* DoorVolume::manager() const { return get(DM); }

void DoorVolume::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
  // Gaps are only reported here; the methods below cope with a null reference themselves.
  if (!box()) report_problem("no box-shaped trigger volume on this object");
  if (!manager()) report_problem("DM is not set");
  if (!get(DoorAnim)) report_problem("DoorAnim is not set");
  if (!get(ObjPosition)) report_problem("ObjPosition is not set");
}

void DoorVolume::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag(kWalker)) return;
  world().log().info("Nai gya??");
  set_leaf_open(get(DoorAnim), parameter(), true);
  // Drops a closing left by an earlier walker. With walkers entering at 0 s and 0.3 s, the leaf is
  // due to shut at 0.7 s, not 0.4 s.
  cancel_invoke("CloseImmediate");
  invoke("CloseImmediate", kCloseAfter);
}

void DoorVolume::on_trigger_stay(SceneObject& other) {
  if (other.compare_tag(kWalker)) {
    // The moment counts from the walker's last stay, so the leaf stays open while it crosses.
    if (is_invoking("CloseImmediate")) {
      cancel_invoke("CloseImmediate");
      invoke("CloseImmediate", kCloseAfter);
    }
    return;
  }
  if (!other.compare_tag(kMember)) return;
  DoorManager* dm = manager();
  if (!dm || dm->passing()) return;
  // Written on every stay rather than on entry, so a volume the member already stands in when a
  // pass ends takes over the manager without a new entry.
  dm->Player = other.id();
  dm->set_active(dm->outsideDoorOpenButton, true);
  dm->DoorAnim = DoorAnim;
  dm->DoorOpenPosition = ObjPosition;
  dm->DoorCollider = object().id();
}

void DoorVolume::on_trigger_exit(SceneObject& other) {
  if (!other.compare_tag(kMember)) return;
  // This door's own Player is cleared even while the manager runs a pass.
  Player = {};
  DoorManager* dm = manager();
  if (!dm || dm->passing()) return;
  dm->set_active(dm->outsideDoorOpenButton, false);
  dm->DoorAnim = {};
  // With no mark the manager's OpenDoorProccess returns at once, which stops a late tap on the
  // button.
  dm->DoorOpenPosition = {};
}

void DoorVolume::CloseImmediate() {
  // Never on the member in the middle of his pass through this leaf: try again once it is over.
  DoorManager* dm = manager();
  // Compares leaves, not volumes, so a pass begun from the other side of the same door also delays
  // the closing, while a pass through another door does not.
  if (dm && dm->passing() && dm->DoorAnim == DoorAnim) {
    invoke("CloseImmediate", kCloseAfter);
    return;
  }
  set_leaf_open(get(DoorAnim), parameter(), false);
}

bool DoorVolume::member_follows_map() const {
  GameManager* gm = get(GM);
  DoorManager* dm = manager();
  SceneObject* map = gm ? get(gm->Map) : nullptr;
  auto* minimap = map ? map->get<MinimapController>() : nullptr;
  // The null test keeps an empty target from matching an empty Player. The member compared is the
  // manager's, even when this door's own pass calls the lists.
  return minimap && dm && !minimap->target.is_null() && minimap->target == dm->Player;
}

void DoorVolume::EnableObjects() {
  if (member_follows_map()) set_active(Enables, true);
}

void DoorVolume::DisableObjects() {
  if (member_follows_map()) set_active(Disables, false);
}

void DoorVolume::JustEnableDisables() { set_active(Enables, true); }

void DoorVolume::OpenDoorProccess() {
  SceneObject* member = get(Player);
  SceneObject* mark = get(ObjPosition);
  if (!member || !mark) {
    report_problem("OpenDoorProccess needs Player and ObjPosition set");
    return;
  }
  if (Collider* b = box()) b->set_enabled(false);
  take_member(*member, walking_camera(*this, GM));
  walk_member_through(*member);
  // Unlike the manager's pass there is no glide: the member is put on the mark in one step,
  // already walking.
  member->set_position_and_rotation(mark->position(), mark->rotation());
  set_leaf_open(get(DoorAnim), parameter(), true);
  set_doorway_blocked(get(DoorAnim), false);
  invoke("EnableObjects", kListsDelay);
  invoke("DisableObjects", kListsDelay);
  start_routine(OwnPassClosing());
}

Routine DoorVolume::OwnPassClosing() {
  // Copied before the wait, because an exit event during it clears Player and the member would
  // then never get the controls back.
  const ObjectRef member_ref = Player;
  co_await wait(DoorManager::kCloseDelay);
  // Looked up only after the wait, as the member may be gone by then; the door itself is restored
  // either way.
  if (SceneObject* member = get(member_ref)) hand_member_back(*member, walking_camera(*this, GM));
  if (Collider* b = box()) b->set_enabled(true);
  set_leaf_open(get(DoorAnim), parameter(), false);
  set_doorway_blocked(get(DoorAnim), true);
}

}  // namespace fd
