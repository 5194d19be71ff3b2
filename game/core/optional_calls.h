#pragma once
// Calls into component classes that the level flow uses but that other parts of the game bring
// (locomotion, the orbit camera, the car, the minimap and vehicle kits, dialogue, cut-scenes, the ad
// controller, analytics, the selection screen, mesh materials). They are reached by their registered
// class name, so the level flow builds and runs while they are absent: every call on a class that is
// not registered, or not on the object, does nothing and says so by its result.
//
// This is the one place of the level flow that names those classes. A name is looked up in the
// world's registry (one hash lookup) at each call: the calls come at level events, never per frame,
// and nothing is cached that could outlive a registry (tests build many).
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/type_info.h"
#include "engine/services/analytics_sdk.h"
#include "engine/scene/world.h"

namespace fd {

// One component class of another part of the game, by its registered name.
class LaterClass {
 public:
  explicit constexpr LaterClass(std::string_view name) : name_(name) {}

  std::string_view name() const { return name_; }
  // The class, or null while no part registers it.
  const TypeInfo* type(const World& world) const;

  // Its first component on the object; null for no object, no such class, or none there.
  Component* on(const SceneObject* object) const;
  // The first one in the scene, active or not (single instances such as the ad controller).
  Component* first_in(const World& world) const;

  // Enables or disables its component on the object. False when there is none.
  bool set_enabled(const SceneObject* object, bool enabled) const;
  // Calls an operation on its component on the object (also disabled, as buttons do). False when
  // the component or the operation is missing, or the argument is not of the operation's kind.
  bool call(const SceneObject* object, std::string_view op, const OpArg& arg = {}) const;
  bool call(Component* component, std::string_view op, const OpArg& arg = {}) const;

  // A field of its component on the object, when it exists and holds a V; null otherwise.
  template <class V>
  V* field(const SceneObject* object, std::string_view name) const;
  // A class-wide field holding a V, or null.
  template <class V>
  V* class_field(const World& world, std::string_view name) const;
  template <class V>
  bool set_field(const SceneObject* object, std::string_view name, V value) const {
    V* f = field<V>(object, name);
    if (f) *f = std::move(value);
    return f != nullptr;
  }

 private:
  void* raw_field(const SceneObject* object, std::string_view name, const ValueType& want) const;
  void* raw_class_field(const World& world, std::string_view name, const ValueType& want) const;

  std::string_view name_;
};

template <class V>
V* LaterClass::field(const SceneObject* object, std::string_view name) const {
  return static_cast<V*>(raw_field(object, name, value_type_of<V>()));
}

template <class V>
V* LaterClass::class_field(const World& world, std::string_view name) const {
  return static_cast<V*>(raw_class_field(world, name, value_type_of<V>()));
}

// The classes the level flow reaches, with what it uses of each.
namespace later {
// Walking of the controlled member: enabled when it is placed.
inline const LaterClass PlayerInputControllerC{"PlayerInputControllerC"};
inline const LaterClass PlayerMove{"PlayerMove"};
inline const LaterClass PlayerAnimationC{"PlayerAnimationC"};
// Orbit camera on the walking camera: field `target` (object).
inline const LaterClass RPGCamera{"RPGCamera"};
// Minimap kit's map controller: field `target` (object it follows).
inline const LaterClass MinimapController{"MinimapController"};
// Vehicle kit's drivable car: enabled for driving.
inline const LaterClass CarController{"CarController"};
// Catch-game runner on family members: enabling it sends them off.
inline const LaterClass CatchUs{"CatchUs"};
// Dialogue box: operation `LevelStatements`.
inline const LaterClass ChatBox{"ChatBox"};
// Camera cut-scene sequencer: operation `SceneOn`.
inline const LaterClass CutSceneManager{"CutSceneManager"};
// Eye-blink overlay: fields `Statement` (text) and `TextTime` (seconds).
inline const LaterClass EyeCutScene{"EyeCutScene"};
// The ad controller, a single instance kept across scenes: show and hide operations.
inline const LaterClass AdManager{"AdManager"};
// Selection screen: class-wide `ID`, the selected player index.
inline const LaterClass InAppPurchase{"InAppPurchase"};
// Mesh drawing: field `material`.
inline const LaterClass MeshRenderer{"MeshRenderer"};
}  // namespace later

// Name of the level-up event the analytics service receives, followed by the level number: the
// analytics layer's own name for it.
inline constexpr std::string_view kLevelUpEvent = kLevelUpEventName;

// Calls an operation without argument on the single ad controller, if there is one.
bool call_ads(const World& world, std::string_view op);
// Logs an analytics event by name straight to the analytics layer, if the world has one.
bool log_analytics_event(const World& world, const std::string& name);
// The selected player index: 0 until the selection screen sets it (and while it does not exist).
int selected_player_index(const World& world);

}  // namespace fd
