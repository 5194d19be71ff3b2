#pragma once
// Reaches the walker of a character (the `NavMeshTest` component that walks it to its `Destination`
// over the navigation mesh) and its navigation agent, for the car's passengers and the drop-off.
// A character without a walker has its agent sent to the destination's position itself.
#include "engine/scene/refs.h"

namespace fd {

class SceneObject;

// Enables or disables the navigation agent and the walker on the character.
void set_walking_on_own(SceneObject& character, bool enabled);
// Sends the character to `destination`: the walker's Destination when it has a walker, otherwise
// its agent's destination at the target's position now. False when it has neither, or there is
// no such destination object.
bool send_walking_to(SceneObject& character, ObjectRef destination);

}  // namespace fd
