/*
 * Sets the bools that open a door leaf, plays the door sound on the change from shut to open, and
 * switches the solid colliders in the doorway.
 */
#include "game/world/door_leaf.h"

#include <array>

#include "engine/anim/animation_controller.h"
#include "engine/audio/sound_player.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace fd {
namespace {

// The home doors' bools (door.json), then the walk-in doors' (gate.json).
constexpr std::array<std::string_view, 6> kOpeners = {"OpenO", "OpenI", "open", "In", "Out", "Open"};
constexpr float kDoorVolume = 1.0f;  // times the leaf's player's own volume

}  // namespace

bool leaf_held_open(const AnimationController& leaf) {
  for (std::string_view p : kOpeners) {
    if (leaf.get_bool(p)) return true;
  }
  return false;
}

void set_leaf_open(AnimationController* leaf, std::string_view parameter, bool open) {
  if (!leaf) return;
  // Read before the set, since afterwards the new bool would itself count as open and the sound
  // would not play. With "OpenO" held, setting "OpenI" is silent.
  const bool was_open = leaf_held_open(*leaf);
  leaf->set_bool(parameter, open);
  if (!open || was_open) return;
  if (auto* sound = leaf->object().get<SoundPlayer>()) sound->play_one_shot(SoundAsset{"door"}, kDoorVolume);
}

void set_doorway_blocked(AnimationController* leaf, bool blocked) {
  if (!leaf) return;
  for (Collider* c : leaf->object().get_all<Collider>()) {
    // Triggers keep their state; each solid collider on the object is switched.
    if (!c->is_trigger) c->set_enabled(blocked);
  }
}

}  // namespace fd
