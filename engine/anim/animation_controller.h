#pragma once
// Runs a controller asset (states, bool parameters, transitions; controller_file.h) on the rig below
// its object.
//
// Frame order: the controller moves in the late step, so parameters set and states played by game
// code in the ordinary step or in timed sequences show in the same frame. In each late step it
// (1) plays a state written into `state` from outside (the console), (2) follows the first transition
// that holds, (3) moves time on by the frame's scaled time × `speed`, poses the rig and (4), with
// `rootMotion` on, moves the object forward by the clip's root motion. A disabled controller does
// nothing, so the rig holds its pose; parameters can still be set and take effect once it is enabled.
//
// Interface channels (a UiRect's offset and scale, a CanvasGroup's alpha; clip_file.h) are written in
// the same late step, before the render step lays the interface out and draws it: an animated value
// shows on the frame it is set, and the next frame's touches are hit-tested against what was drawn.
//
// Root motion goes through the nearest enabled RootMotionSink (the character mover) on the object or
// an ancestor, so a rig may sit below the object that carries the mover; without one it moves the
// object's own transform. Its direction is the object's forward.
//
// The console reads `param` as a list of {name, value} records, one per parameter of the
// controller in its file's order; `param.walk` names the value of the record named "walk".
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/anim/controller_def.h"
#include "engine/anim/rig_binding.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace fd {

class AnimLibrary;

// One bool parameter of a controller, as the console and scene files see it.
struct AnimParam {
  std::string name;
  bool value = false;
  static void describe(RecordBuilder<AnimParam>& r) { r.field("name", &AnimParam::name).field("value", &AnimParam::value); }
};

class AnimationController : public Component {
 public:
  ControllerAsset controller;
  float speed = 1;           // playback multiplier on top of each state's own speed
  bool root_motion = false;  // "rootMotion"
  // The state now playing (during a fade, the one fading in). A scene file may set it to start in
  // that state instead of the default one; writing it later plays that state at its next late step.
  std::string state;
  std::vector<AnimParam> param;

  // Plays a state at once, from its start, whatever the transitions say. An unknown name is logged
  // and changes nothing.
  void Play(const std::string& state_name);
  // As Play, fading over ClipPlayer::kDefaultFade seconds.
  void CrossFade(const std::string& state_name);
  void cross_fade(std::string_view state_name, float seconds);
  // Plays the state named like the clip, or else the first state that plays that clip: game data
  // names a task's animation by its clip ("cooking"), the controller its states ("Cooking").
  void play_clip(std::string_view clip_name);

  // Unknown parameters are logged (set) or read as false (get).
  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;

  // Share of the current state in the pose, 0 to 1 over a cross-fade (1 when none runs).
  float blend_weight() const { return player_.weight(); }
  // Clip seconds into the current state.
  float state_time() const { return player_.time(); }
  // Moves the current state to `seconds` into its clip, so that characters who start the same state
  // together need not move in step.
  void set_state_time(float seconds) { player_.set_time(seconds); }
  // Metres per second that the current state's clip covers at playback 1 and the rig's own size
  // (0 for a clip that stands still, and before the controller is ready); scale it by the object's
  // scale for a scaled rig. Game code matches playback to a character's real speed with it.
  // Seconds of the current state's clip (0 before the controller is ready).
  float state_duration() const { return player_.clip() ? player_.clip()->duration : 0.0f; }
  float state_root_speed() const { return player_.clip() ? player_.clip()->root_speed : 0.0f; }
  // The controller could be read and its rig bound (loaded on first use; failures are logged once).
  bool ready();

  void late_update() override;

  static void describe(TypeBuilder<AnimationController>& t);

 private:
  enum class Load { NotYet, Ready, Failed };
  AnimLibrary* library();
  void start_state(int index, float fade);
  void follow_transitions();
  bool holds(const TransitionDef& t) const;
  bool param_value(int index) const;
  void move_root(float metres);

  Load load_ = Load::NotYet;
  const ControllerDef* def_ = nullptr;
  int current_ = -1;
  RigBinding rig_;
  ClipPlayer player_;
};

}  // namespace fd
