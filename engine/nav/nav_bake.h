#pragma once
// The bake: surfaces in, the bytes of a navigation mesh out (for NavMesh::from_data and the cache).
// One tile over the geometry's whole extent.
#include <cstdint>
#include <vector>

#include "engine/core/status.h"
#include "engine/nav/nav_bake_settings.h"
#include "engine/nav/internal/nav_geometry.h"

namespace fd {

// Fails with the reason when the settings are out of range, when nothing walkable remains (every
// surface too small, too steep or covered) or when the mesh is too large for one tile.
Status bake_nav_mesh(const NavGeometry& geometry, const NavBakeSettings& settings, std::vector<uint8_t>& data);

}  // namespace fd
