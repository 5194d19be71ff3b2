#pragma once
// Controller files, assets/anim/controllers/<name>.json (comments allowed):
//
//   { "parameters": ["walk", "run"],                       // bools, false at the start
//     "states": [ { "name": "Idle", "clip": "idle" },
//                 { "name": "Walk", "clip": "walk", "speed": 1.2 },
//                 { "name": "Kick", "clip": "kick", "loop": false } ],   // speed and loop optional
//     "default": "Idle",
//     "transitions": [
//       { "from": ["Idle", "Walk"], "to": "Walk", "when": {"walk": true}, "fade": 0.2 },
//       { "from": "Kick", "to": "Idle", "on_end": true, "fade": 0.2 },
//       { "from": "any", "to": "Idle", "when": {"walk": false, "run": false} } ] }
//
// Every frame the transitions are tried in file order from the state now playing; the first whose
// source matches, whose conditions all hold (none: always) and, with "on_end", whose state's clip has
// played to its end, decides: it cross-fades to its target over "fade" seconds (default 0), or does
// nothing when the target is the state already playing. So a list reads as priorities. States can
// also be played by name whatever the transitions say.
#include <string>
#include <string_view>

#include "engine/anim/controller_def.h"
#include "engine/core/status.h"

namespace fd {

// Reads a controller from the text of its file; `file` names it in messages. Clip names are kept as
// written (the library resolves them). On error `out` is left as it was.
Status parse_controller(std::string_view text, const std::string& file, std::string name, ControllerDef& out);

}  // namespace fd
