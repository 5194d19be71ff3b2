/*
 * Turns the player's settings into integers in the store and back. Loading starts from a default
 * PlayerSettings and uses its values as fallbacks, so it has no failure to return. A key is stored
 * as its position in rebindable_keys(), so reordering that list would change the meaning of
 * numbers already stored.
 */
#include "game/frontend/settings_store.h"

#include <algorithm>
#include <string>

namespace fd {
namespace {

std::string key_key(size_t action) { return "settings.key" + std::to_string(action); }

// Falls back instead of clamping: a volume stored as 150 reads as the default, not as 100.
int read(const Store& store, std::string_view key, int fallback, int lo, int hi) {
  if (!store.has(key)) return fallback;
  int v = store.get(key);
  return v < lo || v > hi ? fallback : v;
}

bool known_scale(int v) { return std::find(kRenderScales.begin(), kRenderScales.end(), v) != kRenderScales.end(); }

}  // namespace

PlayerSettings load_settings(const Store& store) {
  PlayerSettings s;
  s.music_volume = read(store, settings_keys::Music, s.music_volume, 0, 100);
  s.sound_volume = read(store, settings_keys::Sound, s.sound_volume, 0, 100);
  s.fullscreen = read(store, settings_keys::Fullscreen, s.fullscreen, 0, 1) != 0;
  s.vsync = read(store, settings_keys::Vsync, s.vsync, 0, 1) != 0;
  int scale = read(store, settings_keys::RenderScale, s.render_scale, 0, 100);
  // Lying within 0..100 is not enough; a number missing from kRenderScales becomes 0, the
  // automatic scale.
  s.render_scale = known_scale(scale) ? scale : 0;
  auto keys = rebindable_keys();
  for (size_t i = 0; i < kKeyActionCount; ++i) {
    // -1 is no valid position, so it marks a missing entry and a bad one alike, and the default
    // key stays.
    int n = read(store, key_key(i), -1, 0, int(keys.size()) - 1);
    if (n >= 0) s.keys[i] = std::string(keys[size_t(n)]);
  }
  return s;
}

Status save_settings(Store& store, const PlayerSettings& s, const PlayerSettings& before) {
  auto put = [&](std::string_view key, int now, int was) { return now == was ? Status::ok() : store.set(key, now); };
  // The braced list runs all five puts before the loop looks at a result, so one failed write does
  // not hold back the others. The first failure is returned, and the keys are then not written.
  for (Status st : {put(settings_keys::Music, s.music_volume, before.music_volume),
                    put(settings_keys::Sound, s.sound_volume, before.sound_volume),
                    put(settings_keys::Fullscreen, s.fullscreen, before.fullscreen),
                    put(settings_keys::Vsync, s.vsync, before.vsync),
                    put(settings_keys::RenderScale, s.render_scale, before.render_scale)}) {
    if (!st) return st;
  }
  for (size_t i = 0; i < kKeyActionCount; ++i) {
    if (s.keys[i] == before.keys[i]) continue;
    std::optional<int> n = rebindable_key_number(s.keys[i]);
    // Keys handled earlier in the loop stay stored when a later one fails.
    if (!n) return Status::error("the key " + s.keys[i] + " cannot be stored");
    if (Status st = store.set(key_key(i), *n); !st) return st;
  }
  return Status::ok();
}

}  // namespace fd
