/*
 * Finds the parts that clips animate, remembers their rest values and writes poses on top of them.
 * Binding only appends to parts_, so a part's index stays the same as more clips are bound, and
 * apply() relies on pose[i] belonging to parts_[i]. Objects and components are kept by id and
 * looked up again at each use, since they may be destroyed in between.
 */
#include "engine/anim/rig_binding.h"

#include "engine/scene/world.h"
#include "engine/anim/interface_channels.h"

namespace fd {
namespace {

// Depth-first search with its own stack. The root is matched only by ".", not by its name.
SceneObject* find_below(SceneObject& root, std::string_view name) {
  if (name == ".") return &root;
  World& world = root.world();
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o != &root && o->name() == name) return o;
    const auto& ch = o->children();
    // Pushed in reverse so that the first child is popped first: with children A and B, and A1
    // below A, the order is A, A1, B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) {
      if (SceneObject* c = world.get(*it)) stack.push_back(c);
    }
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> RigBinding::bind(World& world, ObjectId root_id, const Clip& clip) {
  std::vector<std::string> problems;
  SceneObject* root = world.get(root_id);
  if (!root) return problems;
  for (const ClipTrack& track : clip.tracks) {
    int index = find(track.part);
    if (index < 0) {
      Part p;
      p.name = track.part;
      if (SceneObject* o = find_below(*root, track.part)) {
        p.id = o->id();
        p.rest_rotation = o->local_rotation();
        p.rest_position = o->local_position();
      } else {
        problems.push_back("no part '" + track.part + "' below it");
      }
      // A missing part is stored too, with a null id: find() then returns it and it is neither
      // searched for nor reported again.
      parts_.push_back(std::move(p));
      index = int(parts_.size()) - 1;
    }
    // Also runs for parts bound earlier, as this clip may use channels that earlier ones did not.
    if (parts_[size_t(index)].id) bind_channels(world, parts_[size_t(index)], track, problems);
  }
  return problems;
}

void RigBinding::bind_channels(World& world, Part& p, const ClipTrack& track, std::vector<std::string>& problems) {
  SceneObject* o = world.get(p.id);
  if (!o) return;
  p.moves = p.moves || track.moves_transform();
  // Taken before the flags change below. Rest position and scale are read together on the first
  // need of either, so a later clip that adds scaling keeps the rest scale from that moment.
  bool rect_sought = p.offsets || p.scales;
  if (!rect_sought && (!track.ui_offsets.empty() || !track.ui_scales.empty())) {
    if (const AnimatedRect* r = o->get<AnimatedRect>()) {
      // The interface is not itself a Component, so the cast crosses over to reach the id.
      p.ui_rect = dynamic_cast<const Component*>(r)->id();
      p.rest_ui_position = r->animated_position();
      p.rest_ui_scale = r->animated_scale();
    } else {
      problems.push_back("no UiRect on part '" + p.name + "'");
    }
  }
  p.offsets = p.offsets || !track.ui_offsets.empty();
  p.scales = p.scales || !track.ui_scales.empty();
  if (!track.alphas.empty() && !p.fades) {
    p.fades = true;
    if (const AnimatedFade* g = o->get<AnimatedFade>()) {
      p.group = dynamic_cast<const Component*>(g)->id();
      p.rest_alpha = g->animated_alpha();
    } else {
      problems.push_back("no CanvasGroup on part '" + p.name + "'");
    }
  }
}

int RigBinding::find(std::string_view part) const {
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (parts_[i].name == part) return int(i);
  }
  return -1;
}

void RigBinding::apply(World& world, const std::vector<PartPose>& pose) const {
  for (size_t i = 0; i < parts_.size() && i < pose.size(); ++i) {
    const Part& p = parts_[i];
    SceneObject* o = p.id ? world.get(p.id) : nullptr;
    if (!o) continue;
    const PartPose& q = pose[i];
    if (p.moves) {
      // The rest rotation is on the left, so the clip's rotation turns about the part's own rest
      // axes.
      o->set_local_rotation(p.rest_rotation * q.rotation);
      o->set_local_position(p.rest_position + q.offset);
    }
    if (auto* r = p.ui_rect ? dynamic_cast<AnimatedRect*>(world.get(p.ui_rect)) : nullptr) {
      // set_animated() takes both values, so a channel that no clip has bound is handed back its
      // current one.
      Vec3 position = p.offsets ? p.rest_ui_position + q.ui_offset : r->animated_position();
      Vec3 scale = p.scales ? Vec3{p.rest_ui_scale.x * q.ui_scale.x, p.rest_ui_scale.y * q.ui_scale.y, p.rest_ui_scale.z}
                            : r->animated_scale();
      r->set_animated(position, scale);
    }
    if (auto* g = p.group ? dynamic_cast<AnimatedFade*>(world.get(p.group)) : nullptr) {
      // A rest alpha of 0.8 under a key of 0.5 gives 0.4.
      g->set_animated_alpha(p.rest_alpha * q.alpha);
    }
  }
}

}  // namespace fd
