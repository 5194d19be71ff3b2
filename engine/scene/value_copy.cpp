#include "engine/scene/value_copy.h"

namespace fd {

void copy_value(const ValueType& type, void* dst, const void* src, const RefRemap& remap) {
  switch (type.kind) {
    case ValueKind::Bool: *static_cast<bool*>(dst) = *static_cast<const bool*>(src); return;
    case ValueKind::Int: *static_cast<int32_t*>(dst) = *static_cast<const int32_t*>(src); return;
    case ValueKind::Float: *static_cast<float*>(dst) = *static_cast<const float*>(src); return;
    case ValueKind::String: *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src); return;
    case ValueKind::Vec3: *static_cast<Vec3*>(dst) = *static_cast<const Vec3*>(src); return;
    case ValueKind::Color: *static_cast<Color*>(dst) = *static_cast<const Color*>(src); return;
    case ValueKind::Object:
      static_cast<ObjectRef*>(dst)->id = remap.object(static_cast<const ObjectRef*>(src)->id);
      return;
    case ValueKind::Component:
      // Every Ref<T> is laid out as its ComponentId alone.
      *static_cast<ComponentId*>(dst) = remap.component(*static_cast<const ComponentId*>(src));
      return;
    case ValueKind::Asset:
      // Every Asset<K> has the same layout; the resolved slot is copied too (same asset).
      *static_cast<Asset<AssetKind::Material>*>(dst) = *static_cast<const Asset<AssetKind::Material>*>(src);
      return;
    case ValueKind::List: {
      size_t n = type.list_size(src);
      type.list_resize(dst, n);
      void* s = const_cast<void*>(src);  // list_at is not const; the source is only read
      for (size_t i = 0; i < n; ++i) copy_value(*type.element, type.list_at(dst, i), type.list_at(s, i), remap);
      return;
    }
    case ValueKind::Record:
      for (const FieldInfo& f : type.record->fields) {
        copy_value(*f.type, f.access(dst), f.access(const_cast<void*>(src)), remap);
      }
      return;
  }
}

}  // namespace fd
