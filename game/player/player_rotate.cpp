/*
 * Turns the chosen member by a small heading step each frame while the slider is off its centre,
 * and abc() ends the turn by recentring the slider.
 */
#include "game/player/player_rotate.h"

#include "engine/core/quat.h"
#include "engine/scene/world.h"
#include "engine/ui/slider.h"
#include "game/core/game_manager.h"

namespace fd {
namespace {

constexpr float kCentre = 0.5f;
constexpr float kTurnSpeed = 50;  // degrees per second of scaled time

}  // namespace

void PlayerRotate::abc() {
  if (auto* slider = get_component<Slider>()) {
    slider->set_value(kCentre, true);
    slider->apply_value();
  }
}

void PlayerRotate::update() {
  const Slider* slider = get_component<Slider>();
  SceneObject* turned = get(CurrentPlayer);
  if (!turned) {
    const GameManager* gm = world().find_first<GameManager>(true);
    turned = gm ? gm->controlled() : nullptr;
  }
  // An exact comparison works because 0.5 has an exact float value and abc() sets that same
  // constant.
  if (!slider || !turned || slider->value == kCentre) return;
  // Only the side counts, not the distance: 0.4 and 0.1 both turn at -50 degrees a second, which
  // is -1 degree for a delta of 0.02.
  const float degrees = (slider->value < kCentre ? -kTurnSpeed : kTurnSpeed) * world().time().delta;
  // About its own up, as a member standing upright turns.
  turned->set_rotation(turned->rotation() * Quat::from_heading(degrees));
}

void PlayerRotate::describe(TypeBuilder<PlayerRotate>& t) {
  t.field("CurrentPlayer", &PlayerRotate::CurrentPlayer);
  t.op("abc", &PlayerRotate::abc);
}

}  // namespace fd
