#include "engine/data/internal/json_scene_build.h"

#include <algorithm>
#include <cassert>

#include "engine/data/json_pointer.h"
#include "engine/data/internal/scene_compiler.h"
#include "engine/scene/world.h"

namespace fd {

namespace {
// Objects checked per share: a background load of a large scene spreads over frames in steps small
// enough not to stall one.
constexpr size_t kObjectsPerShare = 200;
}  // namespace

JsonSceneBuild::JsonSceneBuild(const TypeRegistry& types, const AssetRegistry& assets, SceneFileAccess access,
                               Kind kind, std::string name)
    : types_(types), files_(std::move(access), plan_), refs_(plan_, types, assets), kind_(kind), name_(std::move(name)) {
  // A prefab checked alone cannot know the ids of the scenes it will be placed in.
  if (kind_ == Kind::Prefab) refs_.allow_missing();
}

bool JsonSceneBuild::advance() {
  if (phase_ == Phase::Done) return true;
  Status st;
  switch (phase_) {
    case Phase::Read:
      st = read_files();
      phase_ = Phase::Compile;
      break;
    case Phase::Compile:
      st = compile();
      phase_ = Phase::Check;
      break;
    case Phase::Check: {
      int share = shares_done_ - 2;  // 0 .. check_shares_-1
      size_t end = share + 1 == check_shares_ ? plan_.writes.size()
                                              : std::min(plan_.writes.size(), next_write_ + writes_per_share_);
      st = check_fields(end);
      if (share + 1 == check_shares_) phase_ = Phase::Done;
      break;
    }
    case Phase::Done: break;
  }
  ++shares_done_;
  if (!st) {
    status_ = st;
    phase_ = Phase::Done;
  }
  return phase_ == Phase::Done;
}

float JsonSceneBuild::progress() const {
  if (phase_ == Phase::Done) return 1.0f;
  return float(shares_done_) / float(shares_total_);
}

Status JsonSceneBuild::read_files() {
  Status st = kind_ == Kind::Scene ? files_.load_scene(name_) : files_.load_prefab(name_);
  if (!st) return st;
  size_t objects = files_.object_count();
  check_shares_ = int(std::max<size_t>(1, (objects + kObjectsPerShare - 1) / kObjectsPerShare));
  shares_total_ = 2 + check_shares_;
  return Status::ok();
}

Status JsonSceneBuild::compile() {
  SceneCompiler compiler(types_, files_, plan_);
  Status st = kind_ == Kind::Scene ? compiler.compile_scene() : compiler.compile_prefab(name_);
  if (!st) return st;
  size_t writes = plan_.writes.size();
  writes_per_share_ = std::max<size_t>(1, (writes + size_t(check_shares_) - 1) / size_t(check_shares_));
  return Status::ok();
}

// Reads each value into a default-made component of its class: every mistake a value can hold shows
// here, before anything exists.
Status JsonSceneBuild::check_fields(size_t end) {
  std::string where;
  for (; next_write_ < end; ++next_write_) {
    const FieldWrite& w = plan_.writes[next_write_];
    const WriteSource& src = plan_.sources[w.source];
    refs_.set_scope(src.scope);
    Component& sample = plan_.sample(*plan_.components[w.component].type);
    where = src.pointer;
    append_pointer_key(where, w.field->name);
    Status st = value_from_doc(*w.field->type, w.field->access(&sample), w.value, refs_.reader(), where);
    if (!st) return Status::error(plan_.files[src.file]->path + ": " + st.message());
  }
  return Status::ok();
}

Status JsonSceneBuild::instantiate(World& world) {
  assert(phase_ == Phase::Done && status_ && !instantiated_ && "instantiate once, after a successful build");
  instantiated_ = true;
  // Every object and component first, so that values can refer to any of them.
  std::vector<ObjectId> objects(plan_.objects.size());
  std::vector<ComponentId> components(plan_.components.size());
  for (size_t i = 0; i < plan_.objects.size(); ++i) {
    PlanObject& p = plan_.objects[i];
    SceneObject& o = world.create_object(std::move(p.name), p.parent < 0 ? ObjectId{} : objects[size_t(p.parent)]);
    o.set_tag(std::move(p.tag));
    o.set_local_position(p.position);
    o.set_local_rotation(p.rotation);
    o.set_local_scale(p.scale);
    // Before its children exist, so that they are made inactive in the hierarchy from the start.
    if (!p.active) o.set_active(false);
    objects[i] = o.id();
    for (uint32_t c = p.first_component; c < p.first_component + p.component_count; ++c) {
      Component& component = o.add(*plan_.components[c].type);
      if (!plan_.components[c].enabled) component.set_enabled(false);
      components[c] = component.id();
    }
  }
  refs_.set_created(&objects, &components);
  std::string where;
  for (const FieldWrite& w : plan_.writes) {
    const WriteSource& src = plan_.sources[w.source];
    refs_.set_scope(src.scope);
    where = src.pointer;
    append_pointer_key(where, w.field->name);
    Component* c = world.get(components[w.component]);
    Status st = value_from_doc(*w.field->type, w.field->access(c), w.value, refs_.reader(), where);
    // The same values passed the check against the same ids, so this cannot fail on good data.
    assert(st && "a checked value failed when the scene was built");
    if (!st) return Status::error(plan_.files[src.file]->path + ": " + st.message());
  }
  refs_.set_created(nullptr, nullptr);
  return Status::ok();
}

}  // namespace fd
