/*
 * Turns JSON material files into Material values and keeps them in numbered slots that are looked
 * up by name. A request goes from resolve to load, which reads the file, has parse_material check
 * it key by key, and stores the result through add. materials_ and names_ run in parallel, indexed
 * by slot, while by_name_ maps a name to its slot. by_name_ also remembers failures: a name mapped
 * to kDefault has been tried and found bad, so its file is not read again.
 */
#include "engine/render/material_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fd {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Used only to list the known keys in an error message. The keys themselves are matched one by one
// in read_key, so a new key has to be added in both places.
const char* const kKeys[] = {"colour", "pattern", "pattern_colour", "pattern_scale", "emissive", "metal", "rough"};

// Text over 40 bytes is cut to its first 37 plus three dots, so a long array cannot swamp the
// error message.
std::string shown(const json& j) {
  std::string s = j.dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes "#rrggbb" or "#rrggbbaa"; the allowed lengths of 7 and 9 guarantee that digits come in
// pairs, so s[i + 1] is in range. "#e8804c" gives 232, 128 and 76, or about 0.91, 0.50 and 0.30,
// with alpha left at 1. `out` is written only once every digit has been accepted.
bool read_hex_colour(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float channel[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channel[c] = float(hi * 16 + lo) / 255.0f;
  }
  out = {channel[0], channel[1], channel[2], channel[3]};
  return true;
}

bool read_colour(const json& j, Color& out) {
  if (j.is_string()) return read_hex_colour(j.get<std::string>(), out);
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  float channel[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    // Compared as read (a double): a value past float's range converted to float is undefined.
    double v = j[i].get<double>();
    if (!(v >= 0 && v <= 1)) return false;
    channel[i] = float(v);
  }
  out = {channel[0], channel[1], channel[2], channel[3]};
  return true;
}

// Reads one key's value into the material; false with `reason` when it does not fit.
bool read_key(const std::string& key, const json& v, Material& m, std::string& reason) {
  auto number_in = [&](float lo, float hi, float& out, const char* what) {
    // The type test must come first: get<double>() throws on a string or an array. Both ends of
    // the range are accepted.
    if (v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi) {
      out = float(v.get<double>());
      return true;
    }
    reason = std::string("expected ") + what + ", got " + shown(v);
    return false;
  };
  if (key == "colour" || key == "pattern_colour") {
    if (read_colour(v, key == "colour" ? m.colour : m.pattern_colour)) return true;
    reason = "expected [r, g, b] or [r, g, b, a] with numbers in 0..1, or \"#rrggbb\", got " + shown(v);
    return false;
  }
  if (key == "pattern") {
    static const std::pair<const char*, Pattern> names[] = {
        {"none", Pattern::None}, {"stripes", Pattern::Stripes}, {"checks", Pattern::Checks}, {"dots", Pattern::Dots}};
    for (const auto& [name, p] : names) {
      if (v.is_string() && v.get<std::string>() == name) {
        m.pattern = p;
        return true;
      }
    }
    reason = "expected one of none, stripes, checks, dots, got " + shown(v);
    return false;
  }
  if (key == "pattern_scale") {
    // Above 0 once a float: 1e-300 is a positive double but rounds to a float of 0.
    if (v.is_number() && v.get<double>() > 0 && v.get<double>() <= 1000 && float(v.get<double>()) > 0) {
      m.pattern_scale = float(v.get<double>());
      return true;
    }
    reason = "expected a number of cells per metre above 0, got " + shown(v);
    return false;
  }
  if (key == "emissive") return number_in(0, 100, m.emissive, "a number of at least 0");
  if (key == "metal") return number_in(0, 1, m.metal, "a number in 0..1");
  if (key == "rough") return number_in(0, 1, m.rough, "a number in 0..1");
  std::string known;
  for (const char* k : kKeys) known += std::string(known.empty() ? "" : ", ") + k;
  reason = "unknown key (known: " + known + ")";
  return false;
}

// The name becomes part of a file path in load, so separators and the two dot names are refused:
// "a/b" does not reach into a subfolder.
bool is_plain_name(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

}  // namespace

const char* pattern_name(Pattern pattern) {
  switch (pattern) {
    case Pattern::None: return "none";
    case Pattern::Stripes: return "stripes";
    case Pattern::Checks: return "checks";
    case Pattern::Dots: return "dots";
  }
  return "none";
}

// Reads into a fresh Material, so keys left out take the struct's defaults and `out` stays
// untouched on an error. It stops at the first bad key; the parser keeps keys sorted, so with both
// "rough" and "metal" out of range it is "metal" that is reported.
Status parse_material(std::string_view text, const std::string& file, Material& out) {
  json doc;
  try {
    doc = json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    // Not only syntax: a number too large for a double ("1e999") throws out_of_range.
    std::string what = e.what();
    // The library's messages open with a bracketed exception name and number; only the text after
    // it is kept.
    auto tag = what.find("] ");
    return Status::error(file + ": " + (tag == std::string::npos ? what : what.substr(tag + 2)));
  }
  if (!doc.is_object()) return Status::error(file + ": expected an object of material keys, got " + shown(doc));
  Material m;
  for (const auto& [key, value] : doc.items()) {
    std::string reason;
    if (!read_key(key, value, m, reason)) return Status::error(file + ": /" + key + ": " + reason);
  }
  out = m;
  return Status::ok();
}

MaterialLibrary::MaterialLibrary(std::string folder) : folder_(std::move(folder)) {
  // Takes slot 0 before anything else can, keeping kDefault valid. It has no entry in by_name_.
  materials_.push_back(Material{});
  names_.emplace_back();
}

int MaterialLibrary::add(std::string name, const Material& material) {
  auto it = by_name_.find(name);
  // A name that failed earlier maps to kDefault and must not be replaced in place, as that would
  // change the default material for everyone. It gets a new slot instead. A real slot is
  // overwritten where it stands, so slots already handed out show the new material.
  if (it != by_name_.end() && it->second != kDefault) {
    materials_[size_t(it->second)] = material;
    ++version_;
    return it->second;
  }
  // Growing the vector can move its contents, so a reference from get() must not be held across
  // the adding of a new name.
  materials_.push_back(material);
  names_.push_back(name);
  int slot = int(materials_.size() - 1);
  by_name_[std::move(name)] = slot;
  ++version_;
  return slot;
}

Status MaterialLibrary::load_folder() {
  if (folder_.empty()) return Status::ok();
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) return Status::error(folder_ + ": no such folder");
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes slot numbers and the order of errors repeatable.
  std::sort(files.begin(), files.end());
  std::string errors;
  for (const fs::path& p : files) {
    // load returns early for a name it knows, so a material added from code beforehand wins over a
    // file of the same name.
    if (load(p.stem().string()) == kDefault) {
      errors += (errors.empty() ? "" : "\n") + last_error_;
    }
  }
  return errors.empty() ? Status::ok() : Status::error(errors);
}

int MaterialLibrary::resolve(const MaterialAsset& asset) {
  if (asset.is_none()) return kDefault;
  // The cached slot counts only while its name still matches, which catches an asset whose name
  // was changed after it was resolved. A cached kDefault is looked up again, so a name that once
  // failed picks up a material added later.
  if (asset.slot > kDefault && size_t(asset.slot) < names_.size() && names_[size_t(asset.slot)] == asset.name) {
    return asset.slot;
  }
  auto it = by_name_.find(asset.name);
  int slot = it != by_name_.end() ? it->second : load(asset.name);
  // Reports only when this call made the first attempt; a failure already recorded in by_name_
  // stays quiet.
  if (slot == kDefault && it == by_name_.end() && sink_) sink_(last_error_);
  asset.slot = slot;
  return slot;
}

int MaterialLibrary::load(const std::string& name) {
  auto known = by_name_.find(name);
  if (known != by_name_.end()) return known->second;
  auto fail = [&](std::string message) {
    last_error_ = std::move(message);
    by_name_[name] = kDefault;  // asked again, it stays the default without a second report
    return kDefault;
  };
  if (!is_plain_name(name)) return fail("material '" + name + "': not a material name");
  if (folder_.empty()) return fail("no material named '" + name + "'");
  std::string path = (fs::path(folder_) / (name + ".json")).string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(path + ": no such file (material '" + name + "')");
  std::stringstream text;
  text << in.rdbuf();
  Material m;
  if (Status s = parse_material(text.str(), path, m); !s) return fail(s.message());
  return add(name, m);
}

}  // namespace fd
