#include "engine/autoplay/goal_finder.h"

#include <algorithm>
#include <cmath>

#include "engine/kits/car_controller.h"
#include "engine/kits/minimap_controller.h"
#include "engine/render/camera.h"
#include "engine/render/destination_marker.h"
#include "engine/scene/world.h"
#include "engine/services/ad_page.h"
#include "engine/ui/ui_system.h"

namespace fd {
namespace {

Vec3 level(Vec3 v) {
  v.y = 0;
  float len = length(v);
  return len > 1e-4f ? v / len : Vec3{0, 0, 1};
}

// The member or car the minimap follows: the one the player is playing.
SceneObject* followed(const World& world) {
  for (MinimapController* map : world.find_all<MinimapController>()) {
    if (!map->enabled()) continue;
    if (SceneObject* target = world.get(map->target); target && target->active_in_hierarchy()) return target;
  }
  return nullptr;
}

float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Before any marked control: nothing else can be pressed while the ad covers the screen.
constexpr int kAdClosePriority = -1000000;

}  // namespace

Sight look(const World& world) {
  Sight sight;
  if (SceneObject* self = followed(world)) {
    sight.self = self->id();
    sight.self_position = self->position();
    sight.self_forward = level(self->forward());
    if (CarController* car = self->get<CarController>(); car && car->enabled()) {
      sight.driving = true;
      sight.car_speed = car->speed;
    }
  }
  if (Camera* camera = current_camera(world)) {
    sight.has_camera = true;
    sight.camera_forward = level(camera->object().forward());
  }

  const GoalKind way = sight.driving ? GoalKind::Drive : GoalKind::Walk;
  // Every lit destination marker says "come here", on foot or at the wheel alike; a boarding
  // place's beacon is its board goal below, and the get-in control it leads to must not wait for it.
  for (DestinationMarker* marker : world.find_all<DestinationMarker>()) {
    if (!marker->enabled()) continue;
    const SceneObject& o = marker->object();
    if (const GoalMarker* goal = o.get<GoalMarker>(); goal && goal->enabled() && goal->goal_kind() == GoalKind::Board) {
      continue;
    }
    sight.goals.push_back({o.id(), o.position(), 0, o.path()});
    sight.guided = true;
  }
  UiSystem* ui = world.system<UiSystem>();
  for (GoalMarker* marker : world.find_all<GoalMarker>()) {
    if (!marker->enabled()) continue;
    const SceneObject& o = marker->object();
    if (marker->goal_kind() == GoalKind::Jump) {
      sight.jump_hint = true;
    } else if (marker->goal_kind() == GoalKind::Tap) {
      if (!ui) continue;
      UiTapPoint point = ui->tap_point(o.id());
      if (point.status) sight.buttons.push_back({o.id(), point.x, point.y, marker->priority, marker->whenBlocked,
                                 marker->unlessGuided});
    } else if (marker->goal_kind() == way || (marker->goal_kind() == GoalKind::Board && way == GoalKind::Walk)) {
      sight.goals.push_back({o.id(), o.position(), marker->priority, o.path(), marker->passBy});
    }
  }
  // A full-screen ad takes every touch until it is closed: a player waits out its countdown and
  // presses its close button, which shows only once the ad may be closed.
  if (ui) {
    for (AdPage* page : world.find_all<AdPage>()) {
      const SceneObject* close = page->object().find_child("Close");
      if (!close) continue;
      if (UiTapPoint point = ui->tap_point(close->id()); point.status) {
        sight.buttons.push_back({close->id(), point.x, point.y, kAdClosePriority});
      }
    }
  }
  const Vec3 here = sight.self_position;
  std::stable_sort(sight.goals.begin(), sight.goals.end(), [&](const SeenGoal& a, const SeenGoal& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    return flat_distance(a.position, here) < flat_distance(b.position, here);
  });
  std::stable_sort(sight.buttons.begin(), sight.buttons.end(),
                   [](const SeenButton& a, const SeenButton& b) { return a.priority < b.priority; });
  return sight;
}

}  // namespace fd
