/*
 * Circles its own object around the current level's target. start() places it where the active car
 * camera, or otherwise the main camera, stands; update() then keeps its distance and height while
 * turning.
 */
#include "game/tasks/success.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

namespace {
constexpr float kOrbitDegreesPerSecond = 20.0f;
}  // namespace

void Success::start() {
  GameManager* gm = get(GM);
  if (!gm) return;
  SceneObject* car_camera = gm->get(gm->CarCamera);
  // Read before the car camera is switched off below, which would make it false.
  const bool driving = car_camera && car_camera->active_in_hierarchy();
  if (car_camera) car_camera->set_active(false);
  // Position only: the first update turns it towards the target.
  if (driving) {
    object().set_position(car_camera->position());
  } else if (SceneObject* main_camera = gm->get(gm->MainCamera)) {
    object().set_position(main_camera->position());
  }
}

void Success::update() {
  GameManager* gm = get(GM);
  if (!gm || gm->Level < 0 || size_t(gm->Level) >= Target.size()) return;
  SceneObject* target = get(Target[size_t(gm->Level)]);
  if (!target) return;
  const Vec3 centre = target->position();
  object().look_at(centre);
  // Scaled by frame time: a 0.05 s frame turns 1 degree, a full circle takes 18 s.
  const Quat turn = Quat::axis_angle(Vec3::up(), kOrbitDegreesPerSecond * world().time().delta);
  object().set_position(centre + turn.rotate(object().position() - centre));
  // The same turn keeps the object facing the centre after its move.
  object().set_rotation(turn * object().rotation());
}

}  // namespace fd
