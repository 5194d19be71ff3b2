#include "engine/anim/rig_binding.h"

#include "engine/scene/world.h"

namespace fd {
namespace {

SceneObject* find_below(SceneObject& root, std::string_view name) {
  if (name == ".") return &root;
  World& world = root.world();
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o != &root && o->name() == name) return o;
    const auto& ch = o->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) {
      if (SceneObject* c = world.get(*it)) stack.push_back(c);
    }
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> RigBinding::bind(World& world, ObjectId root_id, const Clip& clip) {
  std::vector<std::string> missing;
  SceneObject* root = world.get(root_id);
  if (!root) return missing;
  for (const ClipTrack& track : clip.tracks) {
    if (find(track.part) >= 0) continue;
    Part p;
    p.name = track.part;
    if (SceneObject* o = find_below(*root, track.part)) {
      p.id = o->id();
      p.rest_rotation = o->local_rotation();
      p.rest_position = o->local_position();
    } else {
      missing.push_back(track.part);
    }
    parts_.push_back(std::move(p));
  }
  return missing;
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
    o->set_local_rotation(p.rest_rotation * pose[i].rotation);
    o->set_local_position(p.rest_position + pose[i].offset);
  }
}

}  // namespace fd
