/*
 * Plays one scene level after level in a single world and times the load, the first frame, the
 * opening and the frames after OK separately. run_level_bench sets up the store, assets and
 * systems; then, for each level, it stores the level number, loads the scene, times one frame,
 * lets start_level reach OK and times the played frames. Frames run through timed_frame, which
 * advances game time by 1/60 s however long the work really takes. If a setup step or a load
 * fails, the run ends with an error text, which print_level_figures prints instead of the table.
 */
#include "bench/level_bench.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/all_types.h"
#include "engine/anim/anim_system.h"
#include "engine/audio/audio_system.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "engine/input/touch_control_system.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render.h"
#include "engine/draw/texture_bank.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"

namespace fd::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
constexpr int kLevels = 20;
// The levels whose instruction waits for an opening cut-scene, which the scene does not hold yet: the
// bench asks for the instruction itself after this long, as the game's cut-scene would at its end.
constexpr int kCutSceneLevels[] = {0, 1, 3, 9, 11, 12, 13, 15};
constexpr float kCutSceneWait = 3;
constexpr float kStartLimit = 20;  // seconds of game time for OK to show

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double timed_frame(World& world) {
  auto t0 = Clock::now();
  world.frame(kFrame);
  return ms_since(t0);
}

// A reference that leads to no object counts as not active, so callers need no null check of their
// own.
bool active(const World& world, ObjectRef ref) {
  SceneObject* o = world.get(ref);
  return o && o->active_in_hierarchy();
}

// Runs the opening after the first frame: true once OK was pressed.
bool start_level(World& world, int level, LevelRun& run) {
  GameManager* gm = world.find_first<GameManager>(true);
  if (!gm) return false;
  bool cut_scene = std::find(std::begin(kCutSceneLevels), std::end(kCutSceneLevels), level) != std::end(kCutSceneLevels);
  // Counting starts at 1 because the caller has already run the first frame. At 60 frames a second
  // the 20 s limit gives up after about 1,200 frames.
  for (int i = 1; i < int(kStartLimit / kFrame); ++i) {
    // The equality test makes this a single request, about 180 frames in, and it is skipped when
    // the instruction is already showing.
    if (cut_scene && i == int(kCutSceneWait / kFrame) && !active(world, gm->Instruction)) gm->LevelInstructions();
    run.start_worst_ms = std::max(run.start_worst_ms, timed_frame(world));
    if (active(world, gm->OkButton)) {
      // The press happens outside timed_frame, so its own cost enters no figure; the work it
      // leaves for later frames counts as played.
      gm->StartOk();
      return true;
    }
  }
  return false;
}

}  // namespace

LevelFigures run_level_bench(int frames) {
  LevelFigures f;
  f.frames = frames;
  TypeRegistry types;
  register_all_types(types);
  AssetRegistry assets;
  // Both folders must scan without error; the first failure ends the bench before a world is
  // built.
  for (const char* dir : {FD_DEFAULT_ASSET_DIR, FD_GENERATED_ASSET_DIR}) {
    if (Status st = assets.scan(dir); !st) {
      f.error = st.message();
      return f;
    }
  }
  add_ui_assets(assets);
  register_builtin_meshes(assets);
  Status st;
  std::unique_ptr<Store> store = Store::open(":memory:", &st);
  if (!store) {
    f.error = "no store: " + st.message();
    return f;
  }
  const std::string dir = FD_DEFAULT_ASSET_DIR;
  JsonSceneSource source(types, assets, dir);
  TextureBank textures;
  WorldOptions world_options;
  world_options.store = store.get();
  // Declared after the store, assets, source and textures whose addresses or references it is
  // given, so it is destroyed before them. Keep that order.
  World world(types, world_options);
  world.add_system<PhysicsWorld>();
  NavSystemOptions nav_options;
  nav_options.bake = NavBakeSettings::doorways();  // as the game bakes the town
  std::error_code ec;
  // The process number keeps two benches running at once out of each other's cache.
  const std::filesystem::path cache_dir =
      std::filesystem::temp_directory_path(ec) / ("familydays-level-bench-" + std::to_string(getpid()));
  // Process numbers come round again, so anything left under this name is removed first; otherwise
  // the cache would not start empty.
  std::filesystem::remove_all(cache_dir, ec);
  nav_options.cache_dir = cache_dir.string();
  // As the game starts: the player's cache empty, as at a first launch, and the build's meshes beside it.
  nav_options.shipped_dir = std::string(FD_GENERATED_ASSET_DIR) + "/navmesh";
  auto& nav = world.add_system<NavSystem>(nav_options);
  world.add_system<AnimSystem>(&assets);
  world.add_system<AudioSystem>(assets);
  world.add_system<UiSystem>(world, textures, UiOptions{dir + "/pictures", dir + "/fonts"});
  world.add_system<TouchControlSystem>();
  world.set_scene_source(&source);

  for (int level = 0; level < kLevels; ++level) {
    LevelRun run;
    run.level = level;
    // The load below names only the scene, so the level number goes through the store and must be
    // written before it.
    if (!store->set(keys::Level, level)) {
      f.error = "the store took no level";
      return f;
    }
    // Bakes and cache loads are counted before the load, so that a rise afterwards shows this
    // level obtained a mesh. Without the comparison, last_bake() could report an earlier level's
    // mesh as this one's.
    size_t meshes = nav.bake_count() + nav.cache_load_count();
    auto t0 = Clock::now();
    if (Status loaded = world.load_scene_now("MainScene"); !loaded) {
      f.error = "MainScene: " + loaded.message();
      return f;
    }
    run.load_ms = ms_since(t0);
    if (level == 0) f.objects = world.object_count();
    // The navigation mesh is made as part of the load: read from the build's meshes, from the cache
    // (after a bake) or baked, which a first launch with the build's meshes never needs.
    if (nav.bake_count() + nav.cache_load_count() > meshes) {
      run.bake_ms = nav.last_bake().milliseconds;
      run.polygons = nav.last_bake().polygons;
      // A mesh from the player's cache and one shipped with the build both count as read, since
      // neither costs a bake.
      run.from_cache = nav.last_bake().source == NavBakeReport::Source::Cache ||
                       nav.last_bake().source == NavBakeReport::Source::Shipped;
      run.baked = nav.last_bake().source == NavBakeReport::Source::Baked;
    }
    run.first_frame_ms = timed_frame(world);
    run.started = start_level(world, level, run);
    double total = 0;
    for (int i = 0; i < frames; ++i) {
      double ms = timed_frame(world);
      total += ms;
      run.worst_ms = std::max(run.worst_ms, ms);
    }
    // With no frames asked for, the mean stays 0 instead of dividing by zero.
    run.mean_ms = frames > 0 ? total / frames : 0;
    f.runs.push_back(run);
  }
  std::filesystem::remove_all(cache_dir, ec);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  f.peak_rss_kb = usage.ru_maxrss;  // kilobytes on Linux
  return f;
}

void print_level_figures(const LevelFigures& f) {
  if (!f.error.empty()) {
    std::printf("levels: not measured: %s\n", f.error.c_str());
    return;
  }
  std::printf("levels: the play scene (%zu objects) without drawing, each level opened, started at OK, then %d frames\n",
              f.objects, f.frames);
  std::printf("  level  load ms (navigation in it: ms, polygons)  first frame ms  opening worst ms  played mean ms  played worst ms\n");
  double mean_sum = 0, worst = 0, worst_with_first = 0, load_worst = 0, load_cached_worst = 0;
  int baked = 0;
  for (const LevelRun& r : f.runs) {
    // The word after the navigation time is "cache" for shipped meshes too, and "none" when the
    // load obtained no mesh.
    std::printf("  %5d  %7.1f (%7.2f %s, %4zu)  %14.2f  %16.2f  %14.3f  %15.2f%s\n", r.level, r.load_ms,
                r.bake_ms, r.baked ? "baked" : r.from_cache ? "cache" : "none", r.polygons, r.first_frame_ms,
                r.start_worst_ms, r.mean_ms,
                r.worst_ms, r.started ? "" : "  (NO OK BUTTON: NOT STARTED)");
    mean_sum += r.mean_ms;
    worst = std::max({worst, r.worst_ms, r.start_worst_ms});
    worst_with_first = std::max({worst_with_first, worst, r.first_frame_ms});
    load_worst = std::max(load_worst, r.load_ms);
    if (r.from_cache) load_cached_worst = std::max(load_cached_worst, r.load_ms);
    baked += r.baked;
  }
  // Every level plays the same number of frames, so the plain mean of the levels' means is also
  // the mean over all played frames.
  double mean = f.runs.empty() ? 0 : mean_sum / double(f.runs.size());
  std::printf("  mean frame %.3f ms over the played frames of every level (target: at most 2 ms)\n", mean);
  std::printf("  worst frame %.2f ms without the first frame after each load (target: at most 8 ms)\n", worst);
  std::printf("  worst frame %.2f ms counting the first frame after each load\n", worst_with_first);
  std::printf("  load of MainScene: worst %.1f ms of %zu loads from an empty navigation cache, %d of them baking\n"
              "    (target: none, the build ships the meshes); %.1f ms at worst with the navigation read, not baked\n"
              "    (target: at most 500 ms)\n",
              load_worst, f.runs.size(), baked, load_cached_worst);
  std::printf("  peak memory %.1f MB (target: at most 300 MB)\n", double(f.peak_rss_kb) / 1024);
}

}  // namespace fd::bench
