#include "engine/kits/minimap_controller.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/quat.h"
#include "engine/kits/map_marker.h"
#include "engine/kits/minimap_bezel.h"
#include "engine/render/camera.h"
#include "engine/render/town_map.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace fd {
namespace {

float map_heading(const SceneObject& followed, bool rotate) { return rotate ? followed.heading() : 0.0f; }

// A UI element of the map image: centred on its anchor point, `size` canvas units across.
SceneObject& add_element(World& world, std::string name, ObjectId parent, float size) {
  SceneObject& o = world.create_object(std::move(name), parent);
  UiRect& r = o.add<UiRect>();
  r.size = {size, size, 0};
  return o;
}

}  // namespace

Vec3 MinimapController::map_point(Vec3 world_position) const {
  const SceneObject* followed = get(target);
  assert(followed && "map_point needs a target");
  Vec3 d = world_position - followed->position();
  // Into the map's frame: x along the map's right, z along its top.
  Vec3 local = Quat::from_heading(-map_heading(*followed, rotate_with_target)).rotate({d.x, 0, d.z});
  // The floor keeps the divisions below from a radius of zero or less.
  float radius = std::max(view_size, 1e-3f) * 0.5f;
  // The picture's y runs downwards, so forward is subtracted. With a 60 m view the radius is 30: a
  // point 15 m to the right gives (0.75, 0.5, 0.5).
  return {0.5f + 0.5f * local.x / radius, 0.5f - 0.5f * local.z / radius, std::hypot(local.x, local.z) / radius};
}

SceneObject* MinimapController::icon_of(const MapMarker& marker) const {
  for (const Icon& i : icons_) {
    if (i.marker == marker.id()) return world().get(i.object);
  }
  return nullptr;
}

Camera* MinimapController::map_camera() const {
  SceneObject* o = world().get(camera.id);
  return o ? o->get<Camera>() : nullptr;
}

TownMap* MinimapController::town_map() const {
  SceneObject* o = world().get(own_map_);
  return o ? o->get<TownMap>() : nullptr;
}

void MinimapController::on_create() {
  if (!map_camera()) make_town_map();
  make_pictures();
}

void MinimapController::make_town_map() {
  SceneObject& o = world().create_object(object().name() + " Town Map");
  TownMap& m = o.add<TownMap>();
  m.background = {0.35f, 0.55f, 0.3f, 1};
  own_map_ = o.id();
}

void MinimapController::make_pictures() {
  UiSystem* ui = world().system<UiSystem>();
  Image* image = world().get(map_image);
  if (!ui || !image) return;
  // The view and its bezel are pictures in the interface's bank under names of this map's own,
  // so the image finds them the way it finds any picture.
  TextureBank& bank = ui->pictures().bank();
  texture_name_ = "minimap:" + object().path();
  if (!bank.find(texture_name_)) bank.add_render_target(resolution, resolution, texture_name_);
  image->sprite.name = texture_name_;
  if (Camera* c = map_camera()) c->target_texture = texture_name_;
  if (TownMap* m = town_map()) {
    std::string town = texture_name_ + ":town";
    int side = std::max(town_resolution, 16);
    if (!bank.find(town)) bank.add_render_target(side, side, town);
    m->texture = texture_name_;
    m->town_texture = town;
  }
  if (!round_frame) return;
  image->round = true;  // the square view's corners are not drawn at all
  std::string bezel = texture_name_ + ":bezel";
  if (!bank.find(bezel)) bank.add(draw_minimap_bezel(256, frame_color), bezel);
  SceneObject& frame = add_element(world(), "Bezel", image->object().id(), 0);
  frame.get<UiRect>()->fill_parent();
  Image& f = frame.add<Image>();
  f.sprite.name = bezel;
  f.raycast_target = false;
}

void MinimapController::late_update() {
  const SceneObject* followed = get(target);
  if (!followed) {
    hide_icons();
    return;
  }
  place_view(*followed);
  place_icons();
}

void MinimapController::place_view(const SceneObject& followed) {
  const float heading = map_heading(followed, rotate_with_target);
  if (TownMap* m = town_map()) {
    m->centre = followed.position();
    m->heading = heading;
    m->view_size = view_size;
    m->height = height;
    m->area_centre = town_centre;
    m->area_size = town_size;
    return;
  }
  Camera* c = map_camera();
  if (!c) return;
  c->orthographic = true;
  c->size = view_size * 0.5f;  // the render target is square: half its height is the map's radius
  c->far_clip = std::max(c->far_clip, height * 2 + 10);
  // Pitch 90 looks straight down; the camera's up (the top of the picture) is then the heading.
  c->object().set_position_and_rotation(followed.position() + Vec3{0, height, 0}, Quat::euler(90, heading, 0));
}

void MinimapController::place_icons() {
  // Icons of markers that went away or were switched off hide; the rest are placed below.
  for (Icon& i : icons_) {
    SceneObject* o = world().get(i.object);
    if (!o) continue;
    auto* m = dynamic_cast<MapMarker*>(world().get(i.marker));
    if (!m || !m->is_active_and_enabled()) o->set_active(false);
  }
  Image* map = world().get(map_image);
  if (!map) return;
  for (MapMarker* m : world().find_all<MapMarker>()) {
    if (!m->enabled()) continue;
    SceneObject& icon = icon_for(*m, map->object());
    Vec3 p = map_point(m->object().position());
    bool beyond = p.z > 1;
    icon.set_active(!beyond || clamp_to_rim);
    if (beyond && clamp_to_rim) {
      p.x = 0.5f + (p.x - 0.5f) / p.z;
      p.y = 0.5f + (p.y - 0.5f) / p.z;
    }
    UiRect* r = icon.get<UiRect>();
    Image* img = icon.get<Image>();
    if (!r || !img) continue;  // an icon stripped of its rect or picture is left as it is
    r->anchor_min = r->anchor_max = {p.x, p.y, 0};
    r->size = {m->size, m->size, 0};
    img->color = m->color;
    img->sprite.name = m->picture.is_none() ? "builtin:circle" : m->picture.name;
  }
}

SceneObject& MinimapController::icon_for(MapMarker& marker, SceneObject& map) {
  if (SceneObject* o = icon_of(marker)) return *o;
  SceneObject& o = add_element(world(), marker.object().name() + " Icon", map.id(), marker.size);
  Image& img = o.add<Image>();
  img.raycast_target = false;
  icons_.push_back({marker.id(), o.id()});
  return o;
}

void MinimapController::hide_icons() {
  for (const Icon& i : icons_) {
    if (SceneObject* o = world().get(i.object)) o->set_active(false);
  }
}

// A hidden map's town is not drawn again until it shows.
void MinimapController::on_enable() {
  if (SceneObject* o = world().get(own_map_)) o->set_active(true);
}

void MinimapController::on_disable() {
  hide_icons();
  if (SceneObject* o = world().get(own_map_)) o->set_active(false);
}

void MinimapController::on_destroy() {
  if (!own_map_.is_null()) world().destroy(own_map_);
}

void MinimapController::describe(TypeBuilder<MinimapController>& t) {
  t.field("target", &MinimapController::target)
      .field("camera", &MinimapController::camera)
      .field("height", &MinimapController::height)
      .field("viewSize", &MinimapController::view_size)
      .field("rotateWithTarget", &MinimapController::rotate_with_target)
      .field("mapImage", &MinimapController::map_image)
      .field("resolution", &MinimapController::resolution)
      .field("roundFrame", &MinimapController::round_frame)
      .field("frameColor", &MinimapController::frame_color)
      .field("clampToRim", &MinimapController::clamp_to_rim)
      .field("townCentre", &MinimapController::town_centre)
      .field("townSize", &MinimapController::town_size)
      .field("townResolution", &MinimapController::town_resolution);
}

}  // namespace fd
