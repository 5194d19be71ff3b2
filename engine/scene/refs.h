#pragma once
// The reference fields that components hold to other objects and components: handles with the type
// they must point at. They resolve through the world, so a destroyed target reads as null.
#include <string>

#include "engine/scene/handle.h"

namespace fd {

class Component;

// A scene object, or null.
struct ObjectRef {
  ObjectId id;
  constexpr ObjectRef() = default;
  constexpr ObjectRef(ObjectId i) : id(i) {}  // NOLINT: a handle is a reference
  constexpr bool is_null() const { return id.is_null(); }
  constexpr bool operator==(const ObjectRef&) const = default;
};

// A component that must be a T (or derived from it), or null.
template <class T>
struct Ref {
  ComponentId id;
  constexpr Ref() = default;
  constexpr Ref(ComponentId i) : id(i) {}  // NOLINT: a handle is a reference
  constexpr bool is_null() const { return id.is_null(); }
  constexpr bool operator==(const Ref&) const = default;
};

static_assert(sizeof(Ref<Component>) == sizeof(ComponentId), "a component reference is its handle alone");

// Kinds of named assets that fields can refer to. The asset registry knows which names exist.
enum class AssetKind : uint8_t { Material, Picture, Sound, AnimClip, AnimController, Font, Mesh };
const char* asset_kind_name(AssetKind kind);

// A named asset of kind K. The name is what the scene file wrote; an empty name is "none".
// `slot` is filled by the subsystem that owns that kind of asset (renderer, audio, ...) on first use.
template <AssetKind K>
struct Asset {
  std::string name;
  mutable int slot = -1;
  bool is_none() const { return name.empty(); }
  bool operator==(const Asset& o) const { return name == o.name; }
};

using MaterialAsset = Asset<AssetKind::Material>;
using PictureAsset = Asset<AssetKind::Picture>;
using SoundAsset = Asset<AssetKind::Sound>;
using ClipAsset = Asset<AssetKind::AnimClip>;
using ControllerAsset = Asset<AssetKind::AnimController>;
using FontAsset = Asset<AssetKind::Font>;
using MeshAsset = Asset<AssetKind::Mesh>;

}  // namespace fd
