/*
 * Turns a prefab instance named in a scene's JSON into a flat list of coloured, placed mesh parts,
 * and reads from a scene which outfits each family member can wear. For a model, the instance is
 * found by id, its prefab file is opened, and Builder walks the object tree from the root,
 * applying the instance's overrides by path and carrying each parent's frame down to its children.
 * Materials are read from their own files when a part first needs them. Failures return false with
 * a message in error, and callers up the chain stop there.
 */
#include "tools/portrait_model.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace pictures {
namespace {

using nlohmann::json;

bool read_json(const std::filesystem::path& file, json& out, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The game's files carry // comments.
  out = json::parse(text.str(), nullptr, false, true);
  // Exceptions are switched off in the parse call, so a syntax error comes back as a discarded
  // value.
  if (out.is_discarded()) {
    error = file.string() + " is not valid JSON";
    return false;
  }
  return true;
}

// A missing key is a success that leaves out untouched, so the caller's default survives. A key
// that is present but is not three numbers is a failure.
bool vec3_of(const json& o, const char* key, fd::Vec3& out) {
  auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
    return false;
  }
  out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  return true;
}

// "#rrggbb" or "#rrggbbaa" (the opacity is dropped: people are opaque).
bool colour_of(const json& v, Colour& out) {
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned long rgb = 0;
  try {
    // stoul throws when it finds no hex digits, which the catch turns into a plain false.
    // "#ff8000" reads as 0xff8000 and gives 1, 0.502 and 0.
    rgb = std::stoul(s.substr(1, 6), nullptr, 16);
  } catch (...) {
    return false;
  }
  out = {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1};
  return true;
}

// Depth-first search that returns the first match. The pointer leads into the given document,
// which must outlive it. Overrides are skipped so that an id inside them is not taken for an
// object of the scene.
const json* find_by_id(const json& node, const std::string& id) {
  if (node.is_object()) {
    if (auto it = node.find("id"); it != node.end() && *it == id) return &node;
    for (const auto& [key, value] : node.items()) {
      if (key == "overrides") continue;
      if (const json* hit = find_by_id(value, id)) return hit;
    }
  } else if (node.is_array()) {
    for (const json& v : node) {
      if (const json* hit = find_by_id(v, id)) return hit;
    }
  }
  return nullptr;
}

// Where an object stands in the model. A point is scaled first, then turned, then moved, and walk
// builds child frames on that order.
struct Frame {
  fd::Vec3 position, scale{1, 1, 1};
  fd::Quat rotation;
  // A point of the child's frame in the parent's.
  fd::Vec3 apply(fd::Vec3 p) const { return position + rotation.rotate(fd::scale(scale, p)); }
};

// Collects the parts of one model. It keeps references to its four arguments, so they must outlive
// it.
class Builder {
 public:
  Builder(const std::filesystem::path& assets, const json& overrides, const Dress& dress, Model& out)
      : assets_(assets), overrides_(overrides), dress_(dress), out_(out) {}

  // Adds one object and then its children. The path is the names below the root joined by slashes:
  // the root is "", its child "a" is "a", and that one's child "b" is "a/b". Overrides, dress and
  // pivots are all keyed by this path.
  bool walk(const json& object, const std::string& path, const Frame& parent, std::string& error) {
    const json* patch = nullptr;
    if (auto it = overrides_.find(path); it != overrides_.end()) patch = &*it;
    auto field = [&](const char* key) -> const json* {
      if (patch && patch->contains(key)) return &(*patch)[key];
      return object.contains(key) ? &object[key] : nullptr;
    };
    // An inactive object takes its whole subtree with it, pivots and ids included. That is not an
    // error, and an override can switch an object on or off.
    if (const json* active = field("active"); active && active->is_boolean() && !active->get<bool>()) return true;

    fd::Vec3 position, euler, scale{1, 1, 1};
    // Position, rotation and scale each choose their source separately, so an override with just a
    // position keeps the object's own rotation and scale.
    const json& pos_src = patch && patch->contains("position") ? *patch : object;
    const json& rot_src = patch && patch->contains("rotation") ? *patch : object;
    const json& scale_src = patch && patch->contains("scale") ? *patch : object;
    if (!vec3_of(pos_src, "position", position) || !vec3_of(rot_src, "rotation", euler) ||
        !vec3_of(scale_src, "scale", scale)) {
      error = "object '" + path + "' has a position, rotation or scale that is not three numbers";
      return false;
    }
    // This object's frame in the model's: the parent's frame carries the child's position, turn and size.
    Frame frame;
    // With a parent at (1, 0, 0), scale 2 and no turn, a child at (0, 1, 0) lands at (1, 2, 0).
    frame.position = parent.apply(position);
    frame.rotation = parent.rotation * fd::Quat::euler(euler);
    // Scales multiply axis by axis and stay apart from the rotation.
    frame.scale = fd::scale(parent.scale, scale);
    // Objects without a mesh get a pivot too. The root has an empty path and gets none.
    if (!path.empty()) out_.pivots.emplace_back(path, frame.position);
    if (auto it = object.find("id"); it != object.end() && it->is_string()) out_.ids.emplace_back(*it, path);

    if (auto comps = object.find("components"); comps != object.end() && comps->is_array()) {
      for (const json& c : *comps) {
        if (!c.is_object() || c.value("type", "") != "MeshRenderer") continue;
        std::string mesh = c.value("mesh", ""), material = c.value("material", "");
        // Three layers set the look, each beating the one before: the component's own values, the
        // instance's override, then the dress. A key the override lacks keeps the earlier value.
        if (patch) {
          const json& mr = (*patch).value("components", json::object()).value("MeshRenderer", json::object());
          mesh = mr.value("mesh", mesh);
          material = mr.value("material", material);
        }
        // The loop does not stop at a match, so the last dress entry for a path wins.
        for (const auto& [at, worn] : dress_) {
          if (at == path) material = worn;
        }
        ModelPart part;
        part.path = path;
        part.mesh = mesh;
        part.position = frame.position;
        part.scale = frame.scale;
        part.rotation = frame.rotation;
        if (!material_of(material, part, error)) return false;
        out_.parts.push_back(part);
      }
    }
    if (auto kids = object.find("children"); kids != object.end() && kids->is_array()) {
      for (const json& child : *kids) {
        const std::string name = child.value("name", "");
        if (!walk(child, path.empty() ? name : path + "/" + name, frame, error)) return false;
      }
    }
    return true;
  }

 private:
  // Fills in a part's colour and pattern from the named material. The file is read on first use
  // and then served from materials_, so parts that share a material cost one read.
  bool material_of(const std::string& name, ModelPart& part, std::string& error) {
    auto it = materials_.find(name);
    if (it == materials_.end()) {
      json m;
      if (!read_json(assets_ / "materials" / (name + ".json"), m, error)) return false;
      ModelPart look;
      // A missing colour becomes a null value, which colour_of rejects, so absent and malformed
      // colours share one message.
      if (!m.is_object() || !colour_of(m.value("colour", json()), look.colour)) {
        error = "material '" + name + "' has no colour \"#rrggbb\"";
        return false;
      }
      const std::string pattern = m.value("pattern", "none");
      using P = ModelPart::Pattern;
      // An unknown pattern name falls through to None and is drawn plain.
      look.pattern = pattern == "stripes"  ? P::Stripes
                     : pattern == "checks" ? P::Checks
                     : pattern == "dots"   ? P::Dots
                                           : P::None;
      if (look.pattern != P::None && !colour_of(m.value("pattern_colour", json()), look.pattern_colour)) {
        error = "material '" + name + "' has a pattern without a pattern_colour \"#rrggbb\"";
        return false;
      }
      look.pattern_scale = m.value("pattern_scale", 1.0f);
      it = materials_.emplace(name, look).first;
    }
    // Copied field by field, because assigning the whole cached part would wipe the path, mesh and
    // placement that walk has already set.
    part.colour = it->second.colour;
    part.pattern = it->second.pattern;
    part.pattern_colour = it->second.pattern_colour;
    part.pattern_scale = it->second.pattern_scale;
    return true;
  }

  const std::filesystem::path& assets_;
  const json& overrides_;
  const Dress& dress_;
  Model& out_;
  std::map<std::string, ModelPart> materials_;
};

}  // namespace

// The first pivot with the path wins when siblings share a name. When none matches, out is left as
// it was.
bool Model::pivot(std::string_view path, fd::Vec3& out) const {
  for (const auto& [p, at] : pivots) {
    if (p == path) {
      out = at;
      return true;
    }
  }
  return false;
}

bool load_instance_model(const std::filesystem::path& assets, const std::string& scene, const std::string& id,
                         Model& out, std::string& error, const Dress& dress) {
  json scene_doc, prefab_doc;
  if (!read_json(assets / scene, scene_doc, error)) return false;
  const json* instance = find_by_id(scene_doc, id);
  if (!instance || !instance->contains("prefab") || !(*instance)["prefab"].is_string()) {
    error = scene + " has no prefab instance with the id '" + id + "'";
    return false;
  }
  const std::string prefab = (*instance)["prefab"].get<std::string>();
  if (!read_json(assets / "prefabs" / (prefab + ".json"), prefab_doc, error)) return false;
  const json& objects = prefab_doc.value("objects", json::array());
  // The first entry of the list is taken as the root, and the tree hangs from its children.
  if (!objects.is_array() || objects.empty() || !objects[0].is_object()) {
    error = "prefab " + prefab + " has no objects";
    return false;
  }
  const json overrides = instance->value("overrides", json::object());
  // Reset only once both files have been read, so an earlier failure leaves the caller's model
  // alone. A failure during the walk can leave it partly filled.
  out = Model{};
  // The instance's own place in the scene is left out: the model stands at the origin facing +z.
  // Overrides of the root (path "") are of its components only.
  json root = objects[0];
  root.erase("position");
  root.erase("rotation");
  root.erase("scale");
  Builder builder(assets, overrides, dress, out);
  if (!builder.walk(root, "", Frame{}, error)) {
    error = prefab + " (" + id + " in " + scene + "): " + error;
    return false;
  }
  // Reached when the walk succeeds but yields nothing to draw, for example when every object with
  // a mesh is inactive.
  if (out.parts.empty()) {
    error = prefab + " has no meshes";
    return false;
  }
  return true;
}

bool load_wardrobe(const std::filesystem::path& assets, const std::string& scene, std::vector<Wardrobe>& out,
                   std::string& error) {
  json doc;
  if (!read_json(assets / scene, doc, error)) return false;
  // The first component of that type, wherever it sits.
  const json* found = nullptr;
  // A std::function and not auto, so that the lambda can call itself by name. Once found is set,
  // the remaining calls return at once. found points into doc, which lives until the function
  // ends.
  std::function<void(const json&)> look = [&](const json& node) {
    if (found) return;
    if (node.is_object() && node.value("type", "") == "PlayerTexture") found = &node;
    if (node.is_object() || node.is_array()) {
      for (const auto& item : node.items()) look(item.value());
    }
  };
  look(doc);
  if (!found) {
    error = scene + " has no PlayerTexture";
    return false;
  }
  // These are looked up as JSON keys, so their spelling and uneven capitals must match the scene
  // file. Their order is also the order of the wardrobes in out.
  const std::pair<const char*, const char*> fields[] = {
      {"FatherBody", "Fathermat"}, {"MotherBody", "MotherMat"}, {"SonBody", "SonMat"}, {"DaughterBody", "DaughterMat"}};
  // Cleared only after the component is found. If a later member is malformed, out holds the
  // members read before it.
  out.clear();
  for (const auto& [body_field, list_field] : fields) {
    const json body = found->value(body_field, json::object()).value("ref", json());
    const json list = found->value(list_field, json::array());
    // A body reference that is not text becomes an empty string, which has no slash and so ends in
    // the same error as a malformed one.
    const std::string ref = body.is_string() ? body.get<std::string>() : "";
    const size_t slash = ref.find('/');
    if (slash == std::string::npos || !list.is_array() || list.empty()) {
      error = std::string("the PlayerTexture of ") + scene + " has no " + body_field + " \"member/body\" or no " +
              list_field;
      return false;
    }
    // Split at the first slash, so "a/b/c" gives "a" and "b/c": the second half can itself be a
    // path.
    Wardrobe w{ref.substr(0, slash), ref.substr(slash + 1), {}};
    for (const json& m : list) {
      if (!m.is_string()) {
        error = std::string("the PlayerTexture's ") + list_field + " holds a material that is not a name";
        return false;
      }
      w.outfits.push_back(m.get<std::string>());
    }
    out.push_back(std::move(w));
  }
  return true;
}

}  // namespace pictures
