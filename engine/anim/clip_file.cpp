#include "engine/anim/clip_file.h"

#include <cmath>

#include "engine/anim/anim_file.h"

namespace fd {
namespace {

using json = nlohmann::json;

// [time, x, y, z] with the time inside the clip and after the previous key's.
Status read_key(const AnimFile& f, const json& j, const std::string& at, float duration, float previous_time,
                bool first, float (&out)[4]) {
  if (!j.is_array() || j.size() != 4) {
    return f.fail(at, "expected a key [time, x, y, z], found " + (j.is_array() ? "an array of " + std::to_string(j.size()) : found(j)));
  }
  for (size_t i = 0; i < 4; ++i) {
    if (Status st = f.number(j[i], pointer_index(at, i), out[i]); !st) return st;
  }
  if (out[0] < 0 || out[0] > duration) {
    return f.fail(at, "key time " + j[0].dump() + " is outside the clip (0 to " + json(duration).dump() + " s)");
  }
  if (!first && out[0] <= previous_time) {
    return f.fail(at, "key time " + j[0].dump() + " does not come after the previous key's " + json(previous_time).dump());
  }
  return Status::ok();
}

Status read_rotations(const AnimFile& f, const json& j, const std::string& at, float duration,
                      std::vector<RotationKey>& out) {
  if (Status st = f.array(j, at); !st) return st;
  if (j.empty()) return f.fail(at, "a channel needs at least one key");
  float previous[4] = {};
  for (size_t i = 0; i < j.size(); ++i) {
    std::string key_at = pointer_index(at, i);
    float k[4];
    if (Status st = read_key(f, j[i], key_at, duration, previous[0], i == 0, k); !st) return st;
    for (int a = 1; i > 0 && a < 4; ++a) {
      if (std::fabs(k[a] - previous[a]) >= 180) {
        return f.fail(key_at, "turns " + json(std::fabs(k[a] - previous[a])).dump() +
                                  " degrees from the previous key; interpolation takes the short way round, so "
                                  "add a key in between");
      }
    }
    out.push_back({k[0], Quat::euler(k[1], k[2], k[3])});
    std::copy(k, k + 4, previous);
  }
  return Status::ok();
}

Status read_positions(const AnimFile& f, const json& j, const std::string& at, float duration,
                      std::vector<PositionKey>& out) {
  if (Status st = f.array(j, at); !st) return st;
  if (j.empty()) return f.fail(at, "a channel needs at least one key");
  float previous = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    float k[4];
    if (Status st = read_key(f, j[i], pointer_index(at, i), duration, previous, i == 0, k); !st) return st;
    out.push_back({k[0], Vec3{k[1], k[2], k[3]}});
    previous = k[0];
  }
  return Status::ok();
}

Status read_track(const AnimFile& f, const json& j, const std::string& at, float duration, ClipTrack& track) {
  if (Status st = f.object(j, at, {"rotation", "position"}); !st) return st;
  if (j.empty()) return f.fail(at, "a track needs rotation or position keys");
  if (auto r = j.find("rotation"); r != j.end()) {
    if (Status st = read_rotations(f, *r, at + "/rotation", duration, track.rotations); !st) return st;
  }
  if (auto p = j.find("position"); p != j.end()) {
    if (Status st = read_positions(f, *p, at + "/position", duration, track.positions); !st) return st;
  }
  return Status::ok();
}

Status read_header(const AnimFile& f, const json& doc, Clip& clip) {
  if (Status st = f.object(doc, "", {"duration", "loop", "root_speed", "easing", "tracks"}); !st) return st;
  auto duration = doc.find("duration");
  if (duration == doc.end()) return f.fail("", "a clip needs a duration");
  if (Status st = f.number(*duration, "/duration", clip.duration, 0); !st) return st;
  if (clip.duration <= 0) return f.fail("/duration", "a clip lasts longer than 0 seconds");
  if (auto loop = doc.find("loop"); loop != doc.end()) {
    if (Status st = f.boolean(*loop, "/loop", clip.loop); !st) return st;
  }
  if (auto speed = doc.find("root_speed"); speed != doc.end()) {
    if (Status st = f.number(*speed, "/root_speed", clip.root_speed); !st) return st;
  }
  if (auto easing = doc.find("easing"); easing != doc.end()) {
    if (*easing == "linear") clip.easing = Easing::Linear;
    else if (*easing == "smooth") clip.easing = Easing::Smooth;
    else return f.fail("/easing", "expected \"linear\" or \"smooth\", found " + easing->dump());
  }
  return Status::ok();
}

}  // namespace

Status parse_clip(std::string_view text, const std::string& file, std::string name, Clip& out) {
  AnimFile f(file);
  json doc;
  if (Status st = f.parse(text, doc); !st) return st;
  Clip clip;
  clip.name = std::move(name);
  if (Status st = read_header(f, doc, clip); !st) return st;
  auto tracks = doc.find("tracks");
  if (tracks == doc.end()) return f.fail("", "a clip needs tracks (an object of part names)");
  if (!tracks->is_object()) return f.fail("/tracks", "expected an object of part names, found " + found(*tracks));
  for (const auto& [part, keys] : tracks->items()) {
    std::string at = pointer_key("/tracks", part);
    if (part.empty()) return f.fail(at, "a track names a part");
    ClipTrack track;
    track.part = part;
    if (Status st = read_track(f, keys, at, clip.duration, track); !st) return st;
    clip.tracks.push_back(std::move(track));
  }
  out = std::move(clip);
  return Status::ok();
}

}  // namespace fd
