#pragma once
// The clip writer's building blocks: keys, tracks and clips as the game's clip files hold them,
// whole-body poses, and the loops and pose-to-pose one-shots built from them (make_anim_assets.cpp).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace anim_tool {

constexpr float kPi = std::numbers::pi_v<float>;

struct V {
  float x = 0, y = 0, z = 0;
};
struct Key {
  float t;
  V v;
};
struct Track {
  std::vector<Key> rotation, position;
};
struct Clip {
  std::string name;
  float duration = 1;
  bool loop = false;
  float root_speed = 0;
  bool smooth = false;
  std::map<std::string, Track> tracks;
};

// A whole-body pose for pose-to-pose clips: rotations by part, and an offset of the hips.
struct Pose {
  std::map<std::string, V> rot;
  V hips;
};

inline std::string num(float f) {
  if (std::fabs(f) < 5e-4f) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", f);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

inline void write_keys(std::ostream& out, const char* name, const std::vector<Key>& keys) {
  out << "\"" << name << "\": [";
  for (size_t i = 0; i < keys.size(); ++i) {
    const Key& k = keys[i];
    out << (i ? ", " : "") << "[" << num(k.t) << ", " << num(k.v.x) << ", " << num(k.v.y) << ", " << num(k.v.z) << "]";
  }
  out << "]";
}

inline void write_clip(const std::filesystem::path& dir, const Clip& c) {
  std::ofstream out(dir / (c.name + ".json"));
  out << "// Written by tools/anim/make_anim_assets.cpp: change the tool and run it again.\n";
  out << "{\n  \"duration\": " << num(c.duration) << ",\n  \"loop\": " << (c.loop ? "true" : "false") << ",\n";
  if (c.root_speed != 0) out << "  \"root_speed\": " << num(c.root_speed) << ",\n";
  out << "  \"easing\": \"" << (c.smooth ? "smooth" : "linear") << "\",\n  \"tracks\": {";
  bool first = true;
  for (const auto& [part, t] : c.tracks) {
    out << (first ? "\n" : ",\n") << "    \"" << part << "\": {";
    first = false;
    if (!t.rotation.empty()) write_keys(out, "rotation", t.rotation);
    if (!t.rotation.empty() && !t.position.empty()) out << ",\n      ";
    if (!t.position.empty()) write_keys(out, "position", t.position);
    out << "}";
  }
  out << "\n  }\n}\n";
}

// ---- building clips ------------------------------------------------------------------------------

// A loop: `n` evenly spaced keys over one cycle of the clip, each part's values from fn(phase) with
// phase in [0, 1). The loader interpolates from the last key back to the first.
using CycleFn = std::function<void(float phase, Pose& pose)>;
inline Clip cycle(std::string name, float duration, float root_speed, int n, const CycleFn& fn) {
  Clip c{std::move(name), duration, true, root_speed, false, {}};
  for (int i = 0; i < n; ++i) {
    float phase = float(i) / float(n);
    Pose p;
    fn(phase, p);
    float t = phase * duration;
    for (const auto& [part, v] : p.rot) c.tracks[part].rotation.push_back({t, v});
    c.tracks["hips"].position.push_back({t, p.hips});
  }
  return c;
}

// A one-shot through whole-body poses; a part missing from a pose is at rest there.
inline Clip poses(std::string name, float root_speed, const std::vector<std::pair<float, Pose>>& keys) {
  Clip c{std::move(name), keys.back().first, false, root_speed, true, {}};
  std::map<std::string, bool> parts;
  for (const auto& [t, p] : keys) {
    for (const auto& [part, v] : p.rot) parts[part] = true;
  }
  for (const auto& [t, p] : keys) {
    for (const auto& [part, used] : parts) {
      auto it = p.rot.find(part);
      c.tracks[part].rotation.push_back({t, it == p.rot.end() ? V{} : it->second});
    }
    c.tracks["hips"].position.push_back({t, p.hips});
  }
  return c;
}

inline float wave(float phase, float shift = 0) { return std::sin(2 * kPi * (phase + shift)); }
inline float bump(float phase, float shift = 0) { return std::max(0.0f, std::cos(2 * kPi * (phase + shift))); }

}  // namespace anim_tool
