/*
 * Plays clips by name on the rig below the object, without a controller. A request checks the
 * name, fetches the clip from the library, binds its parts to the rig and hands it to the player.
 * The late step then advances the player and applies its pose, so a request itself moves nothing
 * until then.
 */
#include "engine/anim/clip_animation.h"

#include <algorithm>

#include "engine/anim/anim_system.h"
#include "engine/scene/world.h"

namespace fd {

void ClipAnimation::describe(TypeBuilder<ClipAnimation>& t) {
  t.field("clips", &ClipAnimation::clips)
      .field("clip", &ClipAnimation::clip)
      .field("playAutomatically", &ClipAnimation::play_automatically);
  t.op("Play", &ClipAnimation::Play).op("CrossFade", &ClipAnimation::CrossFade);
}

bool ClipAnimation::offers(std::string_view name) const {
  if (!name.empty() && clip.name == name) return true;
  return std::any_of(clips.begin(), clips.end(), [&](const ClipAsset& c) { return c.name == name; });
}

void ClipAnimation::Play(const std::string& name) { cross_fade(name, 0); }

void ClipAnimation::CrossFade(const std::string& name) { cross_fade(name, ClipPlayer::kDefaultFade); }

void ClipAnimation::cross_fade(std::string_view name, float seconds) {
  // Set before any check, so even a refused request made before start() suppresses the automatic
  // play.
  asked_ = true;
  if (!offers(name)) {
    report_problem("no clip '" + std::string(name) + "' among its clips");
    return;
  }
  float rate = speed_of(name);
  // The requested fade is ignored here. A finished 1 s clip given speed -1 counts as playing
  // again, since its end test becomes time <= 0, so it runs back from 1.
  if (is_playing() && player_.clip()->name == name) {
    player_.set_rate(rate);
    return;
  }
  auto* system = world().system<AnimSystem>();
  if (!system) {
    report_problem("no animation system in this world");
    return;
  }
  Status error;
  const Clip* c = system->library().clip(name, error);
  if (!c) {
    report_problem(error.message());
    return;
  }
  // Binding problems are logged without stopping the clip; the parts that were found still move.
  for (const std::string& problem : rig_.bind(world(), object().id(), *c)) {
    report_problem(problem + " for clip '" + c->name + "'");
  }
  clip.name = c->name;
  player_.play(*c, rig_, rate, c->loop, seconds);
}

// The name is not checked against the clips, so a speed may be set before its clip is ever played.
void ClipAnimation::set_speed(std::string_view name, float speed) {
  auto it = std::find_if(speeds_.begin(), speeds_.end(), [&](const auto& s) { return s.first == name; });
  if (it == speeds_.end()) speeds_.emplace_back(std::string(name), speed);
  else it->second = speed;
  if (player_.clip() && player_.clip()->name == name) player_.set_rate(speed);
}

float ClipAnimation::speed_of(std::string_view name) const {
  auto it = std::find_if(speeds_.begin(), speeds_.end(), [&](const auto& s) { return s.first == name; });
  return it == speeds_.end() ? 1.0f : it->second;
}

void ClipAnimation::start() {
  if (play_automatically && !asked_ && !clip.is_none()) Play(clip.name);
}

void ClipAnimation::late_update() {
  if (!player_.clip()) return;
  player_.advance(world().time().delta);
  rig_.apply(world(), player_.pose());
}

}  // namespace fd
