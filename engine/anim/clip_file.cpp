/*
 * Turns the JSON text of a clip into a Clip, stopping at the first problem with a message that
 * points at the offending value. The header comes first, because key times are checked against its
 * duration; then each track hands its channels to one shared key reader. That reader checks the
 * shape and order of the keys, while a small function per channel checks the values and converts
 * them.
 */
#include "engine/anim/internal/clip_file.h"

#include <cmath>

#include "engine/anim/internal/anim_file.h"

namespace fd {
namespace {

using json = nlohmann::json;

// The written form of one channel's keys: [time, v1, ...] with between min and max values.
struct KeyShape {
  const char* text;  // for messages
  // Both count the values after the time, so an array may hold one element more.
  size_t min, max;
};

constexpr KeyShape kVectorKey{"[time, x, y, z]", 3, 3};
constexpr KeyShape kPlaneKey{"[time, x, y]", 2, 2};
// Accepts arrays of two or three numbers.
constexpr KeyShape kScaleKey{"[time, scale] or [time, x, y]", 1, 2};
constexpr KeyShape kAlphaKey{"[time, alpha]", 1, 1};

// A key of that shape with the time inside the clip and after the previous key's. `out` holds the
// time and then `count` values.
Status read_key(const AnimFile& f, const json& j, const std::string& at, const KeyShape& shape, float duration,
                float previous_time, bool first, float (&out)[4], size_t& count) {
  // The size is checked before anything is stored: at most 3 values plus the time fit the four
  // floats of `out`.
  if (!j.is_array() || j.size() < shape.min + 1 || j.size() > shape.max + 1) {
    return f.fail(at, std::string("expected a key ") + shape.text + ", found " +
                          (j.is_array() ? "an array of " + std::to_string(j.size()) : found(j)));
  }
  count = j.size() - 1;
  for (size_t i = 0; i < j.size(); ++i) {
    if (Status st = f.number(j[i], pointer_index(at, i), out[i]); !st) return st;
  }
  if (out[0] < 0 || out[0] > duration) {
    return f.fail(at, "key time " + j[0].dump() + " is outside the clip (0 to " + json(duration).dump() + " s)");
  }
  // Without `first`, an opening key at time 0 would be refused, because the caller's previous time
  // also starts at 0. Equal times are refused too, so sampling finds a segment of positive length
  // between neighbouring keys.
  if (!first && out[0] <= previous_time) {
    return f.fail(at, "key time " + j[0].dump() + " does not come after the previous key's " + json(previous_time).dump());
  }
  return Status::ok();
}

// Reads every key of a channel; `make(values, count, key_at, key)` turns one into a Key and may
// refuse it.
template <class Key, class Make>
Status read_channel(const AnimFile& f, const json& j, const std::string& at, const KeyShape& shape, float duration,
                    std::vector<Key>& out, Make&& make) {
  if (Status st = f.array(j, at); !st) return st;
  // An empty array is an error rather than a channel at rest; a channel that should stay at rest
  // is left out of the track.
  if (j.empty()) return f.fail(at, "a channel needs at least one key");
  float previous = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string key_at = pointer_index(at, i);
    float k[4] = {};
    size_t count = 0;
    if (Status st = read_key(f, j[i], key_at, shape, duration, previous, i == 0, k, count); !st) return st;
    Key key;
    key.time = k[0];
    // `k + 1` skips the time, so the converter sees only the values. It runs before the key is
    // stored, so a refused key never enters the channel.
    if (Status st = make(k + 1, count, key_at, key); !st) return st;
    out.push_back(key);
    previous = k[0];
  }
  return Status::ok();
}

Status read_rotations(const AnimFile& f, const json& j, const std::string& at, float duration,
                      std::vector<RotationKey>& out) {
  // Kept outside the lambda and captured by reference, so the angles of one key survive until the
  // next is checked.
  float previous[3] = {};
  bool first = true;
  return read_channel(
      f, j, at, kVectorKey, duration, out, [&](const float* v, size_t, const std::string& key_at, RotationKey& key) {
    for (int a = 0; !first && a < 3; ++a) {
      // Compares the written angles, since a quaternion no longer tells a turn of 350 degrees from
      // one of -10. Each axis is checked by itself: -25 to 25 is a turn of 50 and passes, while 0
      // to 180 is refused because neither way round is shorter.
      if (std::fabs(v[a] - previous[a]) >= 180) {
        return f.fail(key_at, "turns " + json(std::fabs(v[a] - previous[a])).dump() +
                                  " degrees from the previous key; interpolation takes the short way round, so "
                                  "add a key in between");
      }
    }
    key.rotation = Quat::euler(v[0], v[1], v[2]);
    std::copy(v, v + 3, previous);
    first = false;
    return Status::ok();
  });
}

Status read_positions(const AnimFile& f, const json& j, const std::string& at, float duration,
                      std::vector<PositionKey>& out) {
  return read_channel(
      f, j, at, kVectorKey, duration, out, [](const float* v, size_t, const std::string&, PositionKey& key) {
    key.offset = {v[0], v[1], v[2]};
    return Status::ok();
  });
}

Status read_ui_offsets(const AnimFile& f, const json& j, const std::string& at, float duration,
                       std::vector<PositionKey>& out) {
  return read_channel(
      f, j, at, kPlaneKey, duration, out, [](const float* v, size_t, const std::string&, PositionKey& key) {
    // Plane keys carry no z, and 0 leaves the rest position's z unchanged when the offset is
    // added.
    key.offset = {v[0], v[1], 0};
    return Status::ok();
  });
}

// One value scales both axes alike.
Status read_ui_scales(const AnimFile& f, const json& j, const std::string& at, float duration,
                      std::vector<PositionKey>& out) {
  return read_channel(
      f, j, at, kScaleKey, duration, out, [&](const float* v, size_t count, const std::string& key_at, PositionKey& key) {
    // A key [0.5, 2] scales both axes by 2, while [0.5, 2, 3] scales x by 2 and y by 3. The z
    // factor stays 1, the neutral value for a multiplier.
    float y = count == 2 ? v[1] : v[0];
    if (v[0] < 0 || y < 0) return f.fail(key_at, "a scale is 0 or more (an element is not mirrored)");
    key.offset = {v[0], y, 1};
    return Status::ok();
  });
}

Status read_alphas(const AnimFile& f, const json& j, const std::string& at, float duration,
                   std::vector<AlphaKey>& out) {
  return read_channel(
      f, j, at, kAlphaKey, duration, out, [&](const float* v, size_t, const std::string& key_at, AlphaKey& key) {
    if (v[0] < 0 || v[0] > 1) return f.fail(key_at, "an alpha lies from 0 to 1, found " + json(v[0]).dump());
    key.alpha = v[0];
    return Status::ok();
  });
}

Status read_track(const AnimFile& f, const json& j, const std::string& at, float duration, ClipTrack& track) {
  if (Status st = f.object(j, at, {"rotation", "position", "ui_offset", "ui_scale", "alpha"}); !st) return st;
  if (j.empty()) return f.fail(at, "a track needs keys (rotation, position, ui_offset, ui_scale or alpha)");
  // Each channel is optional; the first bad one is reported.
  Status st;
  // `st` is shared by all the calls below: once one channel fails, the rest are skipped and the
  // first error survives. A channel missing from the file leaves its key list empty, which
  // sampling treats as rest.
  auto channel = [&](const char* key, auto read, auto& keys) {
    auto it = j.find(key);
    if (st && it != j.end()) st = read(f, *it, at + "/" + key, duration, keys);
  };
  channel("rotation", read_rotations, track.rotations);
  channel("position", read_positions, track.positions);
  channel("ui_offset", read_ui_offsets, track.ui_offsets);
  channel("ui_scale", read_ui_scales, track.ui_scales);
  channel("alpha", read_alphas, track.alphas);
  if (!st) return st;
  return Status::ok();
}

Status read_header(const AnimFile& f, const json& doc, Clip& clip) {
  if (Status st = f.object(doc, "", {"duration", "loop", "root_speed", "easing", "tracks"}); !st) return st;
  auto duration = doc.find("duration");
  if (duration == doc.end()) return f.fail("", "a clip needs a duration");
  if (Status st = f.number(*duration, "/duration", clip.duration, 0); !st) return st;
  // Zero must not get through: looping playback wraps time with fmod by the duration, and fmod by
  // 0 gives NaN.
  if (clip.duration <= 0) return f.fail("/duration", "a clip lasts longer than 0 seconds");
  if (auto loop = doc.find("loop"); loop != doc.end()) {
    if (Status st = f.boolean(*loop, "/loop", clip.loop); !st) return st;
  }
  if (auto speed = doc.find("root_speed"); speed != doc.end()) {
    if (Status st = f.number(*speed, "/root_speed", clip.root_speed); !st) return st;
  }
  if (auto easing = doc.find("easing"); easing != doc.end()) {
    // A value that is not a string compares unequal to both names, so it ends in the error below
    // instead of throwing.
    if (*easing == "linear") clip.easing = Easing::Linear;
    else if (*easing == "smooth") clip.easing = Easing::Smooth;
    else return f.fail("/easing", "expected \"linear\" or \"smooth\", found " + easing->dump());
  }
  return Status::ok();
}

}  // namespace

// Everything is built in a local clip and moved to `out` only after the last check, which is what
// leaves `out` untouched on failure.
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
  // The JSON library keeps object members sorted by name, so tracks end up in alphabetical order
  // whatever their order in the file. The player pairs tracks with rig parts by index, so that
  // order must not change once a clip is playing.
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
