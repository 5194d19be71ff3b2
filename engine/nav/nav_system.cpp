// Baking, the cache and the frame hooks of the navigation system; the agents are in
// nav_system_agents.cpp.
#include "engine/nav/nav_system.h"

#include <chrono>
#include <cmath>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_bake.h"
#include "engine/nav/internal/nav_crowd.h"
#include "engine/nav/nav_surface.h"

namespace fd {

NavSystem::NavSystem(NavSystemOptions options)
    : settings_(options.bake), cache_(std::move(options.cache_dir)), shipped_(std::move(options.shipped_dir)) {}

NavSystem::~NavSystem() = default;

NavGeometry NavSystem::gather(const World& world) const {
  NavGeometry geometry;
  for (NavSurface* s : world.find_all<NavSurface>()) {
    if (!s->enabled()) continue;
    if (Status st = s->add_to(geometry); !st) s->report_problem(st.message() + "; left out of the navigation mesh");
  }
  return geometry;
}

// A partial path is a no. A whole one ends at the snapped target, which may lie up to 2 m aside on
// each axis, so the distance to the real one is still measured; height is ignored.
bool NavSystem::reachable(Vec3 from, Vec3 to, float tolerance) const {
  if (!mesh_) return false;
  std::vector<Vec3> points;
  if (mesh_->find_path(from, to, points) != NavStatus::Ok || points.empty()) return false;
  Vec3 end = points.back();
  return std::hypot(end.x - to.x, end.z - to.z) <= tolerance;
}

Status NavSystem::bake(World& world) { return bake(world, gather(world)); }

Status NavSystem::bake(World& world, const NavGeometry& geometry) {
  auto started = std::chrono::steady_clock::now();
  // Cleared before any work, so a bake that fails is reported once and not tried again every
  // frame.
  bake_requested_ = false;
  drop_mesh();
  report_ = {};
  report_.triangles = geometry.triangle_count();
  if (geometry.empty()) return Status::ok();
  report_.key = geometry.hash(settings_);

  std::vector<uint8_t> data;
  // Each load_from that succeeds has already filled mesh_; only when both fail does the bake run.
  if (load_from(shipped_, report_.key)) {
    report_.source = NavBakeReport::Source::Shipped;
    ++cache_loads_;
  } else if (load_from(cache_, report_.key)) {
    report_.source = NavBakeReport::Source::Cache;
    ++cache_loads_;
  } else {
    ++bake_count_;
    if (Status st = bake_nav_mesh(geometry, settings_, data); !st) return st;
    // Stored before the mesh is made from it: Detour links the tile in place.
    if (Status st = cache_.store(report_.key, data); !st) {
      if (!report_.cache_note.empty()) report_.cache_note += "; ";
      report_.cache_note += st.message();
    } else {
      // With no cache directory this stays false even though store gave no error.
      report_.cache_written = cache_.enabled();
    }
    if (Status st = NavMesh::from_data(std::move(data), mesh_); !st)
      return Status::error("navigation bake: the baked mesh does not check out: " + st.message());
    report_.source = NavBakeReport::Source::Baked;
  }
  if (!report_.cache_note.empty()) world.problems().report(report_.cache_note);
  report_.polygons = mesh_->polygon_count();
  report_.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  make_crowd(world);
  return Status::ok();
}

bool NavSystem::load_from(const NavCache& from, uint64_t key) {
  std::vector<uint8_t> data;
  std::string why;
  // Notes are joined, so a bad shipped file and a bad cache file both show up in one report.
  auto note = [&](const std::string& text) {
    if (!report_.cache_note.empty()) report_.cache_note += "; ";
    report_.cache_note += "ignored the navigation cache file " + from.path_of(key) + ": " + text;
  };
  switch (from.load(key, data, why)) {
    case NavCache::Lookup::Hit:
      // A file can pass the cache's checks and still be refused here; mesh_ is then null, and bake
      // moves on to its next source.
      if (Status st = NavMesh::from_data(std::move(data), mesh_); !st) note(st.message());
      break;
    case NavCache::Lookup::Damaged: note(why); break;
    case NavCache::Lookup::Missing: break;
  }
  return mesh_ != nullptr;
}

void NavSystem::begin_frame(World& world) {
  if (!bake_requested_) return;
  if (Status st = bake(world); !st) world.problems().report(st.message());
}

void NavSystem::scene_unloaded(World&) {
  drop_mesh();
  report_ = {};
  // The next scene_loaded calls begin_frame, which bakes only when this is set.
  bake_requested_ = true;
}

void NavSystem::drop_mesh() {
  // The crowd goes first because it was set up with a pointer to the Detour mesh.
  crowd_.reset();
  mesh_.reset();
  // The entries stay registered, but their indices belonged to the crowd just destroyed; -1 marks
  // them as having no place in one.
  for (Entry& e : entries_) e.crowd = -1;
  for (Entry& e : obstacles_) e.crowd = -1;
}

}  // namespace fd
