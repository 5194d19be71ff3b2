#pragma once
// Clip files, assets/anim/clips/<name>.json (comments allowed):
//
//   { "duration": 1.0,          // seconds, > 0
//     "loop": true,             // optional, default false: a loop wraps, otherwise the last pose holds
//     "root_speed": 1.4,        // optional, m/s along the object's forward at speed 1 (root motion)
//     "easing": "smooth",       // optional: "linear" (default) or "smooth" (eases in and out of keys)
//     "tracks": {
//       "upper_leg_l": { "rotation": [[0, -25, 0, 0], [0.5, 25, 0, 0]],   // [time, x, y, z] degrees
//                        "position": [[0, 0, 0.02, 0]] } } }              // [time, x, y, z] metres
//
// Track names are parts of the rig (objects below the animated one; "." is the animated object).
// Rotations are Euler degrees as in quat.h (roll z, then pitch x, then heading y) and positions are
// offsets, both relative to the part's rest pose. Key times increase and lie within the duration.
// Interpolation takes the short way round, so consecutive keys of a track must differ by less than
// 180 degrees in each angle; a wider swing needs a key in between.
#include <string>
#include <string_view>

#include "engine/anim/clip.h"
#include "engine/core/status.h"

namespace fd {

// Reads a clip from the text of its file; `file` names it in messages, `name` is the clip's name.
// On error `out` is left as it was.
Status parse_clip(std::string_view text, const std::string& file, std::string name, Clip& out);

}  // namespace fd
