#pragma once
// Copies reflected values (for templates): every kind, lists and records deeply. References are passed
// through `remap`, which turns a reference into the original subtree into one into the copy.
#include <functional>

#include "engine/scene/type_info.h"

namespace fd {

struct RefRemap {
  std::function<ObjectId(ObjectId)> object;
  std::function<ComponentId(ComponentId)> component;
};

void copy_value(const ValueType& type, void* dst, const void* src, const RefRemap& remap);

}  // namespace fd
