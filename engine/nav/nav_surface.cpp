/*
 * Turns a component's box into world-space geometry and requests a bake whenever the component is
 * enabled or disabled. NavSystem::gather calls add_to during a bake.
 */
#include "engine/nav/nav_surface.h"

#include <array>

#include "engine/nav/nav_system.h"

namespace fd {

Status NavSurface::add_to(NavGeometry& geometry) const {
  NavArea kind;
  if (area == "walkable") kind = NavArea::Walkable;
  else if (area == "obstacle") kind = NavArea::Obstacle;
  else return Status::error("NavSurface area \"" + area + "\" is neither \"walkable\" nor \"obstacle\"");
  // Written as a negated test so that NaN is refused too.
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) return Status::error("NavSurface size must be above zero on every axis");
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    Vec3 sign{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
    // The bits of i pick the signs add_box expects: i = 5 with size 200, 1, 200 gives 100, -0.5,
    // 100 from the center.
    corners[size_t(i)] = object().transform_point(center + scale(size, sign));
  }
  geometry.add_box(corners, kind);
  return Status::ok();
}

void NavSurface::on_enable() {
  if (NavSystem* nav = world().system<NavSystem>()) nav->request_bake();
}

void NavSurface::on_disable() {
  if (NavSystem* nav = world().system<NavSystem>()) nav->request_bake();
}

void NavSurface::describe(TypeBuilder<NavSurface>& t) {
  t.field("area", &NavSurface::area).field("center", &NavSurface::center).field("size", &NavSurface::size);
}

}  // namespace fd
