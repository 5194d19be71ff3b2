#pragma once
// Where scenes come from. The world asks its source to build a scene by name; the build is done in
// shares (one per frame for a background load, all at once for an immediate one), checked whole, and
// only then instantiated, so nothing of a bad scene ever runs.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/status.h"

namespace fd {

class World;

class SceneBuild {
 public:
  virtual ~SceneBuild() = default;
  // Does one share of the reading and checking. Returns true once nothing is left (or it failed).
  virtual bool advance() = 0;
  // 0..1 of the reading and checking done.
  virtual float progress() const = 0;
  // Error of the reading and checking, naming the file, the place and the reason.
  virtual const Status& status() const = 0;
  // Creates the scene's objects in the (already emptied) world. Only called after a successful build.
  virtual Status instantiate(World& world) = 0;
};

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual std::unique_ptr<SceneBuild> begin(World& world, std::string_view scene_name) = 0;
};

}  // namespace fd
