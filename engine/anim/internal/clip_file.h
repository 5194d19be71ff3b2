#pragma once
// Clip files, assets/anim/clips/<name>.json (comments allowed):
//
//   { "duration": 1.0,          // seconds, > 0
//     "loop": true,             // optional, default false: a loop wraps, otherwise the last pose holds
//     "root_speed": 1.4,        // optional, m/s along the object's forward at speed 1 (root motion)
//     "easing": "smooth",       // optional: "linear" (default) or "smooth" (eases in and out of keys)
//     "tracks": {
//       "upper_leg_l": { "rotation": [[0, -25, 0, 0], [0.5, 25, 0, 0]],   // [time, x, y, z] degrees
//                        "position": [[0, 0, 0.02, 0]] },                 // [time, x, y, z] metres
//       "Panel": { "ui_offset": [[0, 0, 40], [0.5, 0, 0]],     // [time, x, y] canvas units, y down
//                  "ui_scale": [[0, 0.85], [0.5, 1]],          // [time, s] or [time, sx, sy], 0 or more
//                  "alpha": [[0, 0], [0.5, 1]] } } }           // [time, alpha], 0 to 1
//
// Track names are parts of the rig (objects below the animated one; "." is the animated object).
// Rotations are Euler degrees as in quat.h (roll z, then pitch x, then heading y) and positions are
// offsets, both relative to the part's rest pose. Key times increase and lie within the duration.
// Interpolation takes the short way round, so consecutive keys of a track must differ by less than
// 180 degrees in each angle; a wider swing needs a key in between.
//
// The interface channels move an element of the rig: ui_offset is added to its UiRect's position,
// ui_scale multiplies its UiRect's scale (about its pivot, children included) and alpha multiplies
// its CanvasGroup's alpha, all relative to the values they had when first bound (so a panel that
// rests at alpha 1 fades in with alpha keys 0 -> 1). A track may mix them with rotation and position.
// Older clips have only rotation and position and read as before.
#include <string>
#include <string_view>

#include "engine/anim/clip.h"
#include "engine/core/status.h"

namespace fd {

// Reads a clip from the text of its file; `file` names it in messages, `name` is the clip's name.
// On error `out` is left as it was.
Status parse_clip(std::string_view text, const std::string& file, std::string name, Clip& out);

}  // namespace fd
