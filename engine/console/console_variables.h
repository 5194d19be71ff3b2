#pragma once
// What `let NAME ...` remembered: the value's JSON text and, when the value named an object (a
// reference field, or Object.path), that object, so that $NAME as a target follows the object itself
// even after it is renamed or moved.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/handle.h"

namespace fd {

struct ConsoleVariable {
  std::string json;
  ObjectId object;
};

using ConsoleVariables = std::map<std::string, ConsoleVariable, std::less<>>;

}  // namespace fd
