#pragma once
// The built-in "hand": a low-poly hand for people, a flat palm with a mitten of fingers and a
// thumb, filling the unit box like the other built-in shapes so that its size comes from the
// object's scale (x: the palm's thickness, y: wrist to fingertips, z: across, thumb towards +z).
// The wrist is the top face (y = +0.5) and the fingertips point down (-y), as a hanging arm holds
// them; the shape is mirror-symmetric in x, so the same mesh serves both hands. A few dozen
// triangles, closed and wound as mesh_data.h says. Pure code: no graphics API.
#include "engine/render/mesh_data.h"

namespace fd {

MeshData build_hand();

}  // namespace fd
