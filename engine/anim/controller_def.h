#pragma once
// A controller asset: named states that each play a clip, bool parameters, and transitions between
// states on those parameters. The AnimationController component runs one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"

namespace fd {

struct StateDef {
  std::string name;
  std::string clip_name;
  const Clip* clip = nullptr;  // resolved by the library; owned by it
  float speed = 1;             // times the controller's playback speed; negative plays backwards
  std::optional<bool> loop;    // overrides the clip's own loop flag

  bool loops() const { return loop.value_or(clip && clip->loop); }
};

struct Condition {
  int parameter = -1;  // index into ControllerDef::parameters
  bool value = false;
};

struct TransitionDef {
  bool from_any = false;
  std::vector<int> from;  // state indices, when not from_any
  int to = -1;
  std::vector<Condition> when;  // all must hold; none always holds
  bool on_end = false;          // also waits for a clip that does not loop to reach its end
  float fade = 0;               // seconds of cross-fade
  // The new state starts at the clip time the old one had reached instead of at its clip's start or
  // end: for two states of one clip played opposite ways (a door that closes half-way through
  // opening turns back from where it stands). Without a fade, so that the pose does not jump.
  bool keep_time = false;
};

struct ControllerDef {
  std::string name;
  std::vector<std::string> parameters;  // bools, false at the start
  std::vector<StateDef> states;
  std::vector<TransitionDef> transitions;  // in file order: the first that holds decides
  int default_state = 0;

  int find_state(std::string_view state) const;
  int find_parameter(std::string_view parameter) const;
};

}  // namespace fd
