#pragma once
// Calls into component classes that the game calls but that are not written yet: the car entry, the
// catch-game runner and the walker of characters that walk on their own. They are reached by their
// registered class name, so the game builds and runs while they are missing: a call on a class that
// is not registered, or not on the object, does nothing.
//
// Each entry goes when its class is written: include the class's header, call it typed, and delete
// the entry. tests/game/core/unwritten_classes_test.cpp fails as soon as the game registers a class
// of an entry's name, and checks that the level flow's stand-ins declare every field an entry lists.
//
// A name is looked up in the world's registry (one hash lookup) at each call: the calls come at
// level events, never per frame, and nothing is cached that could outlive a registry (tests build
// many).
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class SceneObject;

// One component class that is not written yet, by its registered name, with the fields the game
// uses of it.
class UnwrittenClass {
 public:
  // A field the game reads or writes, with the kind of value it expects there.
  struct Field {
    std::string_view name;
    const ValueType& (*type)();
  };

  UnwrittenClass(std::string_view name, std::initializer_list<Field> fields = {}) : name_(name), fields_(fields) {}

  std::string_view name() const { return name_; }
  const std::vector<Field>& fields() const { return fields_; }

  // Its first component on the object; null for no object, an object being destroyed, while no part
  // registers the class, or when there is none on it.
  Component* on(const SceneObject* object) const;
  // Enables or disables its component on the object, when there is one.
  void set_enabled(const SceneObject* object, bool enabled) const;
  // A field of its component on the object, when it is there and holds a V; null otherwise. Asking
  // for a field that `fields()` does not list is a programmer error.
  template <class V>
  V* field(const SceneObject* object, std::string_view name) const {
    return static_cast<V*>(raw_field(object, name, value_type_of<V>()));
  }

  // What `type` lacks for the game's calls, one line per listed field that it does not declare as a
  // per-component field of the expected kind; empty when a class of that shape fits them.
  std::vector<std::string> unmet_by(const TypeInfo& type) const;

 private:
  bool lists(std::string_view name, const ValueType& want) const;
  void* raw_field(const SceneObject* object, std::string_view name, const ValueType& want) const;

  std::string_view name_;
  std::vector<Field> fields_;
};

namespace unwritten {
// Catch-game runner on family members: the level controller enables it to send them off.
inline const UnwrittenClass CatchUs{"CatchUs"};
// A chair's slide-back: a seat enables it so the chair moves back as the member sits down.
inline const UnwrittenClass ChairBack{"ChairBack"};

// Every entry above; a new entry goes here too, so the test checks it.
inline const std::array kAll{&CatchUs, &ChairBack};
}  // namespace unwritten

}  // namespace fd
