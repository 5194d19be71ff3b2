#pragma once
// A person's model as the play scene builds it, read from the same files the game reads: the rig
// prefab (assets/prefabs/NAME.json), the overrides the scene puts on one instance of it (materials,
// hair switched on, a bigger cap of hair) and the materials' colours (assets/materials). Only the
// rest pose: the portraits show a person standing still, head and shoulders.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "tools/picture_canvas.h"

namespace pictures {

// One mesh of the model: a built-in unit shape (engine/render/mesh_builder.h) scaled, turned and
// moved into the model's frame (metres, +y up, +z the way the person faces).
struct ModelPart {
  std::string path;  // of its object below the root, "hips/torso/head/face"
  std::string mesh;
  fd::Vec3 position, scale{1, 1, 1};
  fd::Quat rotation;
  Colour colour;
  // The material's pattern, as the game's shader paints it (assets/materials: pattern fields).
  enum class Pattern { None, Stripes, Checks, Dots } pattern = Pattern::None;
  Colour pattern_colour;
  float pattern_scale = 1;  // marks per metre
};

struct Model {
  std::vector<ModelPart> parts;
  // The model-frame position of each object that has one, by path (the head's pivot frames a portrait).
  std::vector<std::pair<std::string, fd::Vec3>> pivots;
  // The path of each object the prefab gives an id, by id ("body": "hips/torso/shirt").
  std::vector<std::pair<std::string, std::string>> ids;

  // The pivot at `path`; false when the model has no such object.
  bool pivot(std::string_view path, fd::Vec3& out) const;
};

// Materials put on parts after the scene's overrides, by part path: the clothes a level dresses in.
using Dress = std::vector<std::pair<std::string, std::string>>;

// Builds the model of the object `id` in the scene file `scene` (relative to `assets`), an instance
// of a prefab, in `dress`. False with `error` saying what is wrong (a missing or broken file, an
// unknown id or material) when it cannot.
bool load_instance_model(const std::filesystem::path& assets, const std::string& scene, const std::string& id,
                         Model& out, std::string& error, const Dress& dress = {});

// One member's clothes as the play scene's wardrobe (its PlayerTexture component) lists them: the
// member's instance id, the id of the body object inside it that wears them, and the materials.
struct Wardrobe {
  std::string member, body;
  std::vector<std::string> outfits;
};

// The wardrobe of the scene file `scene`: the father, mother, son and daughter, in that order.
bool load_wardrobe(const std::filesystem::path& assets, const std::string& scene, std::vector<Wardrobe>& out,
                   std::string& error);

}  // namespace pictures
