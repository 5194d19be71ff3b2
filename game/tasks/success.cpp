#include "game/tasks/success.h"

#include <algorithm>
#include <cmath>

#include "engine/core/quat.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

namespace {
constexpr float kOrbitDegreesPerSecond = 20.0f;
constexpr float kPi = 3.14159265f;
// Where a new place is looked for: distances and heights above the target (m), and the steps of
// heading tried on each side of the wanted one (degrees).
constexpr float kDistances[] = {6, 4.5f, 8, 3};
constexpr float kHeights[] = {2.5f, 4, 1.4f, 7};
constexpr float kHeadingStep = 15;
}  // namespace

SceneObject* Success::target() const {
  GameManager* gm = get(GM);
  if (!gm || gm->Level < 0 || size_t(gm->Level) >= Target.size()) return nullptr;
  return get(Target[size_t(gm->Level)]);
}

bool Success::clear_view(Vec3 place, Vec3 focus) const {
  if (sphere_test(world(), place, kClearance)) return false;
  const float length = distance(place, focus);
  if (length <= kTargetSpace) return true;
  // Up to the space round the target: the family standing there does not block the view of it.
  const Vec3 near_end = place + (focus - place) * ((length - kTargetSpace) / length);
  return !line_test(world(), place, near_end).has_value();
}

std::optional<Vec3> Success::clear_place(Vec3 focus, Vec3 from) const {
  const Vec3 away = from - focus;
  const float start = std::atan2(away.x, away.z) * 180 / kPi;
  for (float d : kDistances) {
    for (float h : kHeights) {
      for (float turn = 0; turn <= 180; turn += kHeadingStep) {
        for (float side : {1.0f, -1.0f}) {
          if (turn == 0 && side < 0) continue;
          const float heading = (start + side * turn) * kPi / 180;
          const Vec3 place = focus + Vec3{std::sin(heading) * d, h, std::cos(heading) * d};
          if (clear_view(place, focus)) return place;
        }
      }
    }
  }
  return std::nullopt;
}

void Success::start() {
  GameManager* gm = get(GM);
  if (!gm) return;
  SceneObject* car_camera = gm->get(gm->CarCamera);
  const bool driving = car_camera && car_camera->active_in_hierarchy();
  if (car_camera) car_camera->set_active(false);
  // Position only: the first update turns it towards the target.
  if (driving) {
    object().set_position(car_camera->position());
  } else if (SceneObject* main_camera = gm->get(gm->MainCamera)) {
    object().set_position(main_camera->position());
  }
  SceneObject* t = target();
  if (!t) return;
  const Vec3 focus = t->position();
  if (clear_view(object().position(), focus)) return;
  if (std::optional<Vec3> place = clear_place(focus, object().position())) object().set_position(*place);
}

void Success::update() {
  SceneObject* t = target();
  if (!t) return;
  const Vec3 centre = t->position();
  const float step = kOrbitDegreesPerSecond * world().time().delta;
  for (int tries = 0; tries < 2; ++tries) {
    const Quat turn = Quat::axis_angle(Vec3::up(), direction_ * step);
    const Vec3 next = centre + turn.rotate(object().position() - centre);
    if (step == 0 || clear_view(next, centre)) {
      object().set_position(next);
      break;
    }
    direction_ = -direction_;  // ran into something: back the other way (or hold, if both are shut)
  }
  object().look_at(centre);
  // A wall top or a roof edge in the foreground of the shot opens as the walking camera's walls do.
  if (auto* lens = get_component<Camera>()) {
    lens->cutaway_focus = centre;
    lens->cutaway_radius = kCutawayRadius;
  }
}

}  // namespace fd
