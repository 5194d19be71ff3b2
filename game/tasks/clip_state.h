#pragma once
// Task components name the animation to play by a clip (a task's cleaning, sitting or cooking
// clip), while an animation controller plays states. The family controller names each such state
// after its clip in CamelCase ("sit_down" is played by the state "SitDown"), so the state of a clip
// is its name with the first letter and each letter after an underscore raised and the underscores
// dropped. A controller without that state reports it through the world's problems.
#include <string>

#include "engine/scene/refs.h"

namespace fd {

class AnimationController;

// The state that plays `clip` in the family controller: "cleaning" → "Cleaning", "sit_down" → "SitDown".
std::string state_of_clip(const ClipAsset& clip);

// Cross-fades `controller` into the state of `clip` over `fade` seconds; a clip of none plays nothing.
void play_clip_state(AnimationController& controller, const ClipAsset& clip, float fade);

}  // namespace fd
