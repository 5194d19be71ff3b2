#pragma once
// What the renderer needs from the world for one frame, read in one walk over the active objects:
// cameras in drawing order, the sun, the environment, the things to draw with their world
// transforms, and the state of the static batches. Pure code, no graphics API.
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/environment.h"
#include "engine/render/mat4.h"
#include "engine/scene/handle.h"

namespace fd {

class Camera;
class DirectionalLight;
class MaterialLibrary;
class TownMap;
class World;

// One mesh to draw, in world space.
struct DrawItem {
  int mesh = -1;     // builtin_mesh index
  int material = 0;  // MaterialLibrary slot
  Mat4 model;
  Mat3 normal;
  Vec3 pattern_scale{1, 1, 1};  // object-frame metres per unit of the mesh
  Vec3 centre;                  // world bounding sphere
  float radius = 0;
  bool cast_shadows = true;
  bool mirrored = false;  // a negative scale turns the triangles' winding around
  bool see_through = false;  // the camera's cutaway opens it (all static scenery, some moving things)
  ComponentId renderer;      // the MeshRenderer it comes from (moving-kind items)
  bool resting = false;      // it has kept its transform for a while (resting_items.h)
};

DrawItem make_draw_item(int mesh, int material, const Mat4& model, Vec3 pattern_scale, bool cast_shadows);

struct CameraView {
  const Camera* camera = nullptr;
  Vec3 position;
  Quat rotation;
};

struct MarkerItem {
  Mat4 model;
  Color colour;
  float radius = 1, height = 1, pulse = 0;
};

// A static renderer as the batcher merges it.
struct BatchSource {
  ComponentId renderer;
  int mesh = -1;
  int material = 0;
  Mat4 model;
  Vec3 pattern_scale{1, 1, 1};
  bool cast_shadows = true;
};

struct SceneFrame {
  std::vector<CameraView> cameras;  // render targets' cameras first, then by depth
  const DirectionalLight* light = nullptr;
  Vec3 light_direction{0, -1, 0};   // where the light travels
  const Environment* environment = nullptr;  // the scene's, or one with the defaults
  std::vector<DrawItem> dynamic;    // everything not drawn from a static batch
  std::vector<MarkerItem> markers;
  std::vector<const TownMap*> town_maps;
  // Every showing static renderer, and whether they differ from the last batch build.
  std::vector<BatchSource> statics;
  bool statics_changed = false;
  void clear();
};

class SceneGather {
 public:
  // Fills `out` from the active objects. `build` is the current static batch build (0: none yet)
  // and `batched` how many renderers it holds.
  static void gather(World& world, MaterialLibrary& materials, uint32_t build, size_t batched, SceneFrame& out);
  // Records that `sources` were merged into batch build `build`.
  static void mark_batched(World& world, const std::vector<BatchSource>& sources, uint32_t build);
};

}  // namespace fd
