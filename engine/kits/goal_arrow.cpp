#include "engine/kits/goal_arrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/kits/goal_arrow_picture.h"
#include "engine/kits/map_marker.h"
#include "engine/kits/minimap_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace fd {
namespace {

constexpr int kPicturePixels = 64;
// Metres short of the aim point that a solid may stand without hiding the goal: the goal's own
// furniture (the stove, the table) is where the marker is.
constexpr float kGoalClearance = 0.75f;

}  // namespace

std::optional<EdgeArrow> pin_over(const ScreenPoint& goal, float size, RectF inner) {
  if (goal.depth <= 0) return std::nullopt;
  // Pointing down (90 degrees clockwise from right), its tip on the goal; drawn back onto the
  // ellipse that the edge arrow runs on when that is outside it, clear of the corners' buttons.
  const float cx = inner.centre_x(), cy = inner.centre_y();
  const float ax = std::max(inner.w * 0.5f, 1.0f), ay = std::max(inner.h * 0.5f, 1.0f);
  float dx = goal.x - cx, dy = goal.y - size * 0.5f - cy;
  float reach = std::hypot(dx / ax, dy / ay);
  if (reach > 1) dx /= reach, dy /= reach;
  return EdgeArrow{cx + dx, cy + dy, 90};
}

std::optional<EdgeArrow> edge_arrow(const ScreenPoint& goal, float width, float height, RectF inner, float edge) {
  bool ahead = goal.depth > 0;
  if (ahead && goal.x >= edge && goal.x <= width - edge && goal.y >= edge && goal.y <= height - edge) return std::nullopt;
  const float cx = inner.centre_x(), cy = inner.centre_y();
  float dx = goal.x - cx, dy = goal.y - cy;
  // Behind the camera the projection comes out mirrored through the screen's centre.
  if (!ahead) dx = width - goal.x - cx, dy = height - goal.y - cy;
  if (std::hypot(dx, dy) < 1e-3f) dx = 0, dy = 1;  // right behind: the bottom, "turn round"
  // On the ellipse in `inner` rather than on a box: the screen's corners hold the HUD's buttons and
  // controls, and the arrow keeps away from them.
  const float ax = std::max(inner.w * 0.5f, 1.0f), ay = std::max(inner.h * 0.5f, 1.0f);
  float t = 1.0f / std::hypot(dx / ax, dy / ay);
  return EdgeArrow{cx + dx * t, cy + dy * t, std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>};
}

namespace {

constexpr float kDirectionStep = 360.0f / GoalArrow::kArrowDirections;

int direction_of(float angle) {
  int i = int(std::lround(angle / kDirectionStep)) % GoalArrow::kArrowDirections;
  return i < 0 ? i + GoalArrow::kArrowDirections : i;
}

}  // namespace

std::string GoalArrow::picture_for(float angle) { return "goal_arrow:" + std::to_string(direction_of(angle)); }

void GoalArrow::late_update() {
  SceneObject* shown = get(arrow);
  SceneObject* map = get(minimap);
  auto* controller = map ? map->get<MinimapController>() : nullptr;
  const SceneObject* player = controller ? get(controller->target) : nullptr;
  MapMarker* goal = player ? nearest_goal(world(), player->position()) : nullptr;
  Camera* camera = current_camera(world());
  UiSystem* ui = world().system<UiSystem>();
  if (!shown || !goal || !camera || !ui || ui->screen_width() <= 0 || ui->screen_height() <= 0) {
    hide();
    return;
  }
  // The screen in canvas units: the projection only depends on its aspect.
  RectF screen = canvas_rect(ui->screen_width(), ui->screen_height());
  const SceneObject& eye = camera->object();
  Mat4 view_projection =
      projection_matrix(lens_of(*camera), screen.w / screen.h) * view_matrix(eye.position(), eye.rotation());
  Vec3 aim = goal->object().position() + Vec3{0, lift, 0};
  ScreenPoint p = project_to_screen(view_projection, aim, int(std::lround(screen.w)), int(std::lround(screen.h)));
  RectF inner{margin, margin_top, screen.w - 2 * margin, screen.h - margin_top - margin_bottom};
  // A goal within an arrow's size of the screen's edge is all but out of sight (under the HUD, or its
  // beam above the top): pointed at as off screen.
  std::optional<EdgeArrow> place = edge_arrow(p, screen.w, screen.h, inner, size);
  // On the screen but behind a wall or a building (indoors, the rooms between the camera and the
  // next task): the beam is hidden, so the arrow stands over the place instead.
  // Only once it has stayed hidden a moment, so a passer-by crossing the line does not blink it on.
  hidden_for_ = !place && hidden(eye.position(), aim, player->id()) ? hidden_for_ + world().time().unscaled_delta : 0;
  if (!place && hidden_for_ >= kHiddenDelay) place = pin_over(p, size, inner);
  UiRect* rect = shown->get<UiRect>();
  Image* image = shown->get<Image>();
  if (!place || !rect || !image) {
    hide();
    return;
  }
  std::string name = picture_for(place->angle);
  TextureBank& bank = ui->pictures().bank();
  // Drawn the first time a direction is needed, then kept in the bank like any picture.
  if (!bank.find(name)) bank.add(draw_goal_arrow(kPicturePixels, float(direction_of(place->angle)) * kDirectionStep), name);
  shown->set_active(true);
  rect->anchor_min = rect->anchor_max = {0, 0, 0};
  rect->pivot = {0.5f, 0.5f, 0};
  rect->position = {place->x, place->y, 0};
  rect->size = {size, size, 0};
  image->sprite.name = name;
  image->color = goal->color;
  image->raycast_target = false;
}

bool GoalArrow::hidden(Vec3 eye, Vec3 aim, ObjectId player) const {
  float span = length(aim - eye);
  if (span <= kGoalClearance) return false;
  std::optional<LineHit> hit = line_test(world(), eye, aim, player);
  return hit && hit->distance < span - kGoalClearance;
}

void GoalArrow::hide() {
  if (SceneObject* o = get(arrow)) o->set_active(false);
}

void GoalArrow::on_disable() { hide(); }

void GoalArrow::describe(TypeBuilder<GoalArrow>& t) {
  t.field("minimap", &GoalArrow::minimap)
      .field("arrow", &GoalArrow::arrow)
      .field("margin", &GoalArrow::margin)
      .field("marginTop", &GoalArrow::margin_top)
      .field("marginBottom", &GoalArrow::margin_bottom)
      .field("size", &GoalArrow::size)
      .field("lift", &GoalArrow::lift);
}

}  // namespace fd
