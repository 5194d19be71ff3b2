#pragma once
// Finds the object a console target names. A target is a head and then steps:
//   /Root/Child        names from a root object of the loaded scene (persistent roots included)
//   @Type              the object of the first component of class Type
//   @Type#k            the object of the k-th such component, from 0
//   @Type.f[i].sub     the object a reference field of that component names (records by field name,
//                      lists by index)
//   tag:NAME           the first active object with that tag, as the game's own tag lookup finds it
//   $NAME              the object a `let` remembered (or the path it holds)
// then any of
//   /Child  /#i (child i)  /.. (the parent)  //Type (the first object at or below, carrying a Type)
// @Type and //Type search active and inactive objects alike, depth first in scene order. Objects
// waiting to be destroyed at the end of the frame are already gone here.
#include <string>
#include <string_view>

#include "engine/core/status.h"
#include "engine/console/console_variables.h"

namespace fd {

class SceneObject;
class World;

struct TargetResult {
  enum class Kind {
    Found,
    NotFound,  // well formed, but nothing there now (no such child, a null reference, ...)
    Invalid,   // cannot name anything: bad syntax, an unknown class or field, an unknown $NAME
  };
  Kind kind = Kind::NotFound;
  SceneObject* object = nullptr;
  std::string message;  // why not, for NotFound and Invalid
  bool found() const { return kind == Kind::Found; }
};

class TargetResolver {
 public:
  explicit TargetResolver(World& world, const ConsoleVariables* variables = nullptr)
      : world_(world), variables_(variables) {}

  TargetResult resolve(std::string_view target) const;
  // Whether a token is written as a target (rather than a command word or a value).
  static bool looks_like_target(std::string_view token);

 private:
  TargetResult resolve_head(std::string_view head) const;
  TargetResult resolve_component_head(std::string_view head) const;
  TargetResult resolve_variable(std::string_view name) const;
  TargetResult step(SceneObject* at, std::string_view segment, std::string_view so_far) const;
  TargetResult search(SceneObject* at, std::string_view type, std::string_view so_far) const;

  World& world_;
  const ConsoleVariables* variables_;
};

}  // namespace fd
