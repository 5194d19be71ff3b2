#pragma once
// An object of the scene graph: name, tag, active flag, transform, ordered children, components.
// Objects are owned by the world and named by ObjectId handles; a SceneObject& is valid only until the
// end of the frame in which its object is destroyed, so anything kept longer keeps the id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/scene/handle.h"
#include "engine/scene/packed_alloc.h"

namespace fd {

class Component;
class World;
struct TypeInfo;

class SceneObject {
 public:
  FD_PACKED_ALLOCATION
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  ObjectId id() const { return id_; }
  World& world() const { return *world_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }

  // The object's own flag, and whether it and every ancestor are active.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Activating runs creation and enable calls of the subtree; deactivating runs disable calls and
  // stops every timed sequence of the subtree's components for good.
  void set_active(bool active);

  // ---- hierarchy ----
  SceneObject* parent() const;
  ObjectId parent_id() const { return parent_; }
  const std::vector<ObjectId>& children() const { return children_; }
  size_t child_count() const { return children_.size(); }
  SceneObject* child(size_t index) const;
  SceneObject* find_child(std::string_view name) const;  // direct child by name
  // Re-parents (null: becomes a root, appended after the other roots). With keep_world the object
  // stays where it is in the world; otherwise its local transform is kept.
  void set_parent(ObjectId parent, bool keep_world = true);
  // Path of names from its root, "/Root/Child".
  std::string path() const;

  // ---- transform: local values are relative to the parent ----
  Vec3 local_position() const { return local_position_; }
  Quat local_rotation() const { return local_rotation_; }
  Vec3 local_scale() const { return local_scale_; }
  // Every transform writer refuses a NaN or infinite value: the object keeps what it had, and a
  // problem names the object and the component that wrote it (World::acting_component). Left in,
  // one such value would spread to every child and every later step for good.
  void set_local_position(Vec3 p);
  void set_local_rotation(Quat q);
  void set_local_scale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossy_scale() const;
  void set_position(Vec3 world_position);
  void set_rotation(Quat world_rotation);
  void set_position_and_rotation(Vec3 p, Quat q) { set_position(p); set_rotation(q); }
  Vec3 euler_angles() const { return rotation().to_euler(); }
  void set_euler_angles(Vec3 degrees) { set_rotation(Quat::euler(degrees)); }
  float heading() const { return rotation().heading(); }
  float pitch() const { return rotation().pitch(); }
  Vec3 forward() const { return rotation().forward(); }
  Vec3 right() const { return rotation().right(); }
  Vec3 up() const { return rotation().up(); }
  void translate(Vec3 world_delta) { set_position(position() + world_delta); }
  // Turns the forward axis towards a world point, keeping the world's up.
  void look_at(Vec3 world_point);
  Vec3 transform_point(Vec3 local) const;          // local -> world
  Vec3 inverse_transform_point(Vec3 world) const;  // world -> local

  // ---- components ----
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* get() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_all() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* get_in_children(bool include_inactive = false) const;
  // Adds a component of a registered class. On an active object its creation and enable calls run
  // at once (unless the world is constructing a scene, which runs them all at the end).
  template <class T>
  T& add();
  Component& add(const TypeInfo& type);

  // Survives scene changes (only root objects can; a child is made a root first).
  bool persistent() const { return persistent_; }
  bool destroy_pending() const { return destroying_; }

 private:
  friend class World;
  SceneObject(World& world, ObjectId id, std::string name);
  // True when the value is finite; otherwise reports the write (once per text) and is false.
  bool finite_or_report(bool finite_value, const char* what) const;
  void refresh_active_in_hierarchy(bool parent_active);

  // First, one cache line of what the frame reads of every object every step (the flags the
  // frame loop tests, the transform scripts write and physics reads, the parent that position()
  // asks for): with tens of thousands of objects each line read is a wait for memory. The class is
  // aligned to a line so that these never straddle two. The rest is read at events and edits.
  World* world_;                     // 8
  ObjectId parent_;                  // 8
  Vec3 local_position_;              // 12
  Quat local_rotation_;              // 16
  Vec3 local_scale_ = Vec3::one();   // 12
  bool active_self_ = true;          // 4 flags: 60 bytes
  bool active_in_hierarchy_ = true;
  bool persistent_ = false;
  bool destroying_ = false;
  // Second line on.
  ObjectId id_;
  bool awaiting_construction_ = false;  // created while the world constructs; lifecycle runs at its end
  int notifying_components_ = 0;        // the world is walking components_ with calls into them (debug guard)
  // How many of components_ have trigger hooks, and how many of those want stay events: the world
  // dispatches trigger events without walking the components of objects where nothing listens.
  uint32_t trigger_listeners_ = 0, stay_listeners_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<ObjectId> children_;
  std::string name_;
  std::string tag_ = "Untagged";

 public:
  // How much of the object the frame reads of every object: what a prefetch needs to ask for.
  static constexpr size_t kHotBytes = 64;
};

}  // namespace fd
