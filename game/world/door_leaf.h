#pragma once
// The door leaf as the door components move it: one bool of its animation controller per way of
// opening ("OpenO", "OpenI", "open"; assets/anim/controllers/door.json), and the door's sound when
// a shut leaf starts to open. Not a component: the door volumes, the door manager and the main door
// share it.
#include <string_view>

namespace fd {

class AnimationController;

// Sets one opening bool of the leaf. Opening a leaf that no bool held open plays the "door" clip
// on a SoundPlayer on the leaf's object, when it has one. A null leaf does nothing.
void set_leaf_open(AnimationController* leaf, std::string_view parameter, bool open);

// Switches the door's doorway blocker: the solid (not trigger) collider on the leaf's object that
// keeps the member from walking through a shut door. A pass switches it off while it walks the
// member through. Walkers move on the navigation mesh and are not held by it.
void set_doorway_blocked(AnimationController* leaf, bool blocked);

// Any of the leaf's opening bools holds.
bool leaf_held_open(const AnimationController& leaf);

}  // namespace fd
