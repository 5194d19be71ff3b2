#pragma once
// Plays named clips on the rig below its object without a controller: doors, props. A clip plays
// when asked (or at start with `playAutomatically`) and, unless it loops, holds its last pose.
//
// Each clip has a speed of its own (1 unless set), so a door opened by playing "door_open_in" closes
// by setting that clip's speed to -1 and playing it again: playing the clip that is already playing
// and has not reached its end keeps its place, so a door reversed half-way turns back from there.
// A clip played backwards from rest starts at its end.
//
// Like the controller it moves in the late step (so interface channels show on the frame they are
// set; animation_controller.h); while disabled the rig holds its pose.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/anim/rig_binding.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace fd {

class AnimLibrary;

class ClipAnimation : public Component {
 public:
  std::vector<ClipAsset> clips;  // the clips it can play
  ClipAsset clip;                // the clip playing (or last played); the one played at start
  bool play_automatically = true;  // "playAutomatically"

  // Names of clips not among `clips` (nor `clip`) are logged and change nothing.
  void Play(const std::string& name);
  // As Play, fading over ClipPlayer::kDefaultFade seconds.
  void CrossFade(const std::string& name);
  void cross_fade(std::string_view name, float seconds);
  // Clip seconds per second for one clip, from its next play on (and at once if it is playing).
  void set_speed(std::string_view name, float speed);
  float speed_of(std::string_view name) const;
  // A clip is playing: a loop, or one that has not reached its end.
  bool is_playing() const { return player_.clip() && !player_.finished(); }
  float time() const { return player_.time(); }
  float blend_weight() const { return player_.weight(); }

  void start() override;
  void late_update() override;

  static void describe(TypeBuilder<ClipAnimation>& t);

 private:
  bool offers(std::string_view name) const;

  RigBinding rig_;
  ClipPlayer player_;
  std::vector<std::pair<std::string, float>> speeds_;
  bool asked_ = false;  // a clip was played before start
};

}  // namespace fd
