#pragma once
// The materials a scene can name: one file per material, assets/materials/<name>.json,
//   { "colour": [0.9, 0.5, 0.3],        // [r, g, b] or [r, g, b, a] in 0..1, or "#e8804c"
//     "pattern": "stripes",             // none | stripes | checks | dots
//     "pattern_colour": [1, 1, 1],
//     "pattern_scale": 6,               // cells per metre, > 0
//     "emissive": 0,                    // >= 0
//     "metal": 0, "rough": 0.8 }        // 0..1
// Every key is optional; an unknown key is an error (a misspelt key would otherwise be lost quietly).
// Pure code: no graphics API, so headless runs and tools check materials too.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/status.h"
#include "engine/render/material.h"
#include "engine/scene/problems.h"
#include "engine/scene/refs.h"

namespace fd {

// Reads one material file's text. Errors read "<file>: <json pointer>: <reason>".
Status parse_material(std::string_view text, const std::string& file, Material& out);

class MaterialLibrary {
 public:
  // Slot 0: what a renderer without a material, or with a material that failed to load, shows.
  static constexpr int kDefault = 0;

  // `folder` holds the <name>.json files; empty for a library of code-made materials only.
  explicit MaterialLibrary(std::string folder = {});

  // Reads every file of the folder now. Good files are kept whatever else fails; the status names
  // every bad file (one line each).
  Status load_folder();
  // Adds or replaces a material by name; returns its slot.
  int add(std::string name, const Material& material);

  // The slot of a named material, reading its file on first use; the asset's `slot` caches it. An
  // unknown or bad name resolves to kDefault, and the reason is reported once through the error
  // sink (standard error unless set; the app points it at the world's problems).
  int resolve(const MaterialAsset& asset);
  const Material& get(int slot) const { return materials_[size_t(slot)]; }
  const std::string& name(int slot) const { return names_[size_t(slot)]; }
  size_t size() const { return materials_.size(); }
  // Bumped whenever a slot's material changes (add replacing one): caches keyed by slot refresh.
  uint32_t version() const { return version_; }

  void set_error_sink(Problems::Sink sink) { sink_ = std::move(sink); }

 private:
  int load(const std::string& name);

  std::string folder_;
  std::vector<Material> materials_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> by_name_;
  uint32_t version_ = 1;
  std::string last_error_;
  Problems::Sink sink_ = Problems::standard_error();
};

}  // namespace fd
