/*
 * Runs the play scene without a renderer, either to time its frames or to look for walkers that
 * stop short of their target. Both runs make a PlayWorld, check its error, and call open() to get
 * a level past its instruction panel before they count anything. The bench then times the same
 * scene with and without the Walkers object and divides the difference among the agents that went
 * away. The soak keeps one world for all its levels and follows each walker frame by frame.
 * Results and errors travel in plain figures structs, which the print functions turn into text.
 */
#include "bench/walkers_bench.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "app/all_types.h"
#include "engine/anim/anim_system.h"
#include "engine/audio/audio_system.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "engine/input/touch_control_system.h"
#include "engine/nav/nav_agent.h"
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
#include "game/npc/nav_mesh_test.h"

namespace fd::bench {
namespace {

using Clock = std::chrono::steady_clock;
// Every frame advances the game by this fixed step, however long it takes to compute, so a fast
// machine plays through more game time than the clock shows.
constexpr float kFrame = 1.0f / 60;
constexpr float kStuckSeconds = 10;  // standing this long away from the target is stuck
constexpr float kStillMetres = 0.3f;  // moving less than this from a spot is standing
constexpr float kAwaySlack = 0.5f;   // metres beyond the stopping distance that count as away

// The play scene's world with the game's systems, no renderer; the navigation cache in a folder of
// its own, removed at the end.
struct PlayWorld {
  TypeRegistry types;
  AssetRegistry assets;
  std::unique_ptr<Store> store;
  std::unique_ptr<JsonSceneSource> source;
  TextureBank textures;
  // Holds plain pointers to the store and the scene source and is given the textures by reference,
  // so it has to go before them.
  std::unique_ptr<World> world;
  std::filesystem::path cache_dir;
  // Set when the constructor gave up. The world is then still null, so callers look here before
  // they call open().
  std::string error;

  PlayWorld() {
    register_all_types(types);
    for (const char* dir : {FD_DEFAULT_ASSET_DIR, FD_GENERATED_ASSET_DIR}) {
      if (Status st = assets.scan(dir); !st) {
        error = st.message();
        return;
      }
    }
    add_ui_assets(assets);
    register_builtin_meshes(assets);
    Status st;
    store = Store::open(":memory:", &st);
    if (!store) {
      error = "no store: " + st.message();
      return;
    }
    const std::string dir = FD_DEFAULT_ASSET_DIR;
    source = std::make_unique<JsonSceneSource>(types, assets, dir);
    WorldOptions options;
    options.store = store.get();
    world = std::make_unique<World>(types, options);
    world->problems().set_sink({});
    world->add_system<PhysicsWorld>();
    std::error_code ec;
    // The process id keeps two benches running at once from sharing a cache folder, or removing
    // each other's.
    cache_dir = std::filesystem::temp_directory_path(ec) / ("familydays-walkers-bench-" + std::to_string(getpid()));
    NavSystemOptions nav{NavBakeSettings::doorways(), cache_dir.string()};
    world->add_system<NavSystem>(nav);
    world->add_system<AnimSystem>(&assets);
    world->add_system<AudioSystem>(assets);
    world->add_system<UiSystem>(*world, textures, UiOptions{dir + "/pictures", dir + "/fonts"});
    world->add_system<TouchControlSystem>();
    world->set_scene_source(source.get());
  }
  ~PlayWorld() {
    // The world goes first, so that its systems are gone before their cache folder is removed and
    // before the store is closed.
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(cache_dir, ec);
  }

  // Loads the level and plays on until its instruction panel's OK shows, then presses it.
  bool open(int level) {
    // The same scene serves every level, so the level number reaches it through the store and has
    // to be written before the load.
    if (!store->set(keys::Level, level)) return false;
    if (!world->load_scene_now("MainScene")) return false;
    world->frame(kFrame);
    GameManager* gm = world->find_first<GameManager>(true);
    if (!gm) return false;
    // Gives up after about 20 s of game time. The count starts at 1 because one frame has already
    // been played to find the game manager.
    for (int i = 1; i < int(20 / kFrame); ++i) {
      // If the instruction panel has not come up by itself after about 3 s, it is asked for, once.
      if (i == int(3 / kFrame)) {
        SceneObject* panel = world->get(gm->Instruction);
        if (!panel || !panel->active_in_hierarchy()) gm->LevelInstructions();
      }
      world->frame(kFrame);
      SceneObject* ok = world->get(gm->OkButton);
      if (ok && ok->active_in_hierarchy()) {
        gm->StartOk();
        return true;
      }
    }
    return false;
  }
  // Also called with its result ignored, just to let game time pass. With 0 frames it divides by 1
  // and gives nearly 0.
  double mean_frame_ms(int frames) {
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) world->frame(kFrame);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / std::max(frames, 1);
  }
  int walking_agents() const {
    int n = 0;
    for (NavAgent* a : world->find_all<NavAgent>())
      n += a->is_active_and_enabled() && (a->has_path() || !a->is_stopped());
    return n;
  }
};

// Where a standing walker is, where it is going, and what its agent says about the way there.
std::string describe_stand(const NavMeshTest& walker, const SceneObject& target, const NavAgent& agent) {
  const Vec3 p = walker.object().position(), q = target.position();
  char line[320];
  // A long target name cuts the line short at the buffer's size instead of running past it.
  std::snprintf(line, sizeof line,
                "at (%.1f, %.1f, %.1f) for %s at (%.1f, %.1f, %.1f), %.1f m; agent: %s, %s, %.1f m to go, %.2f m/s%s",
                double(p.x), double(p.y), double(p.z), target.name().c_str(), double(q.x), double(q.y), double(q.z),
                double(distance(p, q)), agent.has_path() ? "walking" : "no path",
                nav_status_message(agent.path_status()), double(agent.remaining_distance()),
                double(length(agent.velocity())), agent.is_on_mesh() ? "" : ", off the mesh");
  return line;
}

}  // namespace

WalkerFigures run_walker_bench(int level, int frames) {
  WalkerFigures f;
  f.level = level;
  f.frames = frames;
  PlayWorld w;
  if (!w.error.empty() || !w.open(level)) {
    f.error = w.error.empty() ? "level " + std::to_string(level) + " did not start" : w.error;
    return f;
  }
  w.mean_frame_ms(120);  // the walkers set off
  f.mean_ms = w.mean_frame_ms(frames);
  // Counted after the timed frames, so it is the number walking at the end of them, not a mean.
  f.agents = w.walking_agents();
  // The same play without the town's walkers (the family keeps its own).
  SceneObject* walkers = nullptr;
  // Only root objects are searched; a Walkers object deeper in the scene is not found.
  for (ObjectId id : w.world->roots()) {
    SceneObject* o = w.world->get(id);
    if (o && o->name() == "Walkers") walkers = o;
  }
  if (!walkers) {
    f.error = "the play scene has no Walkers object";
    return f;
  }
  const int town = f.agents;
  walkers->set_active(false);
  // One second of play lets the scene settle after the switch, outside the timed frames.
  w.mean_frame_ms(60);
  f.still_ms = w.mean_frame_ms(frames);
  const int without = w.walking_agents();
  f.agents = town;
  // Agents that walk in both runs cancel out, so the divisor is the difference. With 40 agents
  // against 4, and 1.80 ms against 1.08 ms, it is 1000 * 0.72 / 36 = 20 us. If no fewer agents
  // walk without the town, the result is 0 rather than a division by zero.
  f.per_agent_us = town > without ? 1000.0 * (f.mean_ms - f.still_ms) / (town - without) : 0;
  return f;
}

void print_walker_figures(const WalkerFigures& f) {
  if (!f.error.empty()) {
    std::printf("walkers: not measured: %s\n", f.error.c_str());
    return;
  }
  std::printf("walkers: level %d of the play scene without drawing, %d agents walking, %d frames\n", f.level,
              f.agents, f.frames);
  std::printf("  mean frame %.3f ms with the town's walkers (target: at most 2 ms), %.3f ms without them\n",
              f.mean_ms, f.still_ms);
  std::printf("  %.2f us per walking agent per frame (path following, avoidance, walker, animation, trigger volume)\n",
              f.per_agent_us);
}

SoakFigures run_walker_soak(float minutes, int only) {
  SoakFigures f;
  f.minutes = minutes;
  PlayWorld w;
  if (!w.error.empty()) {
    f.error = w.error;
    return f;
  }
  const int frames = int(minutes * 60 / kFrame);
  for (int level = 0; level < 20; ++level) {
    if (only >= 0 && level != only) continue;
    SoakLevel s;
    s.level = level;
    if (!w.open(level)) {
      // Levels already played stay in the figures, but print_soak_figures shows only the error.
      f.error = "level " + std::to_string(level) + " did not start";
      return f;
    }
    struct Watch {
      // The place the walker is measured from. It moves only when the walker gets more than
      // kStillMetres away from it, so shuffling about on one spot still counts as standing.
      Vec3 spot;
      float still = 0;
      bool walked = false, arrived = false;
      float longest = 0;  // its own longest stand, and how it stood then
      std::string note;
    };
    // Keyed by the component's address, so each level starts with an empty map for the walkers its
    // own load brings.
    std::unordered_map<NavMeshTest*, Watch> watch;
    for (int i = 0; i < frames; ++i) {
      w.world->frame(kFrame);
      for (NavMeshTest* t : w.world->find_all<NavMeshTest>()) {
        Watch& e = watch[t];
        SceneObject* target = w.world->get(t->Destination);
        NavAgent* agent = t->object().get<NavAgent>();
        const bool going = t->is_active_and_enabled() && agent && agent->is_active_and_enabled() && target;
        if (!going) {
          // A walker counts as arrived when it has been seen going and its own component is then
          // switched off. Losing its target or its agent only resets the standing time.
          if (e.walked && !t->enabled()) e.arrived = true;
          e.still = 0;
          continue;
        }
        e.walked = true;
        const Vec3 p = t->object().position();
        // With a stopping distance of 1 m, a walker is away beyond 1.5 m. Closer than that it may
        // stand for as long as it likes.
        const bool away = distance(p, target->position()) > t->StoppingDistance + kAwaySlack;
        if (!away || distance(p, e.spot) > kStillMetres) {
          e.spot = p;
          e.still = 0;
          continue;
        }
        e.still += kFrame;
        if (e.still > e.longest) {
          e.longest = e.still;
          // Written once, when the stand first passes the limit, so it tells how the walker got
          // stuck. The level's worst note below is rewritten for as long as that stand grows.
          if (e.still > kStuckSeconds && e.note.empty()) e.note = describe_stand(*t, *target, *agent);
        }
        // The worst stand is kept even when it is under the limit, so a level without a stuck
        // walker still shows how near it came. On a tie the earlier walker stays.
        if (e.still > s.worst_still_s) {
          s.worst_still_s = e.still;
          s.worst = t->object().path();
          s.worst_note = describe_stand(*t, *target, *agent);
        }
      }
    }
    for (auto& [t, e] : watch) {
      s.walkers += e.walked;
      s.arrivals += e.arrived;
      // The worst walker has its own fields, so it is left out here and not printed twice.
      if (e.longest > kStuckSeconds && t->object().path() != s.worst)
        s.stuck_walkers.push_back(t->object().path() + " " + std::to_string(int(e.longest)) + " s " + e.note);
    }
    // A flag for the level, not a number of walkers: print_soak_figures adds these up to count
    // levels.
    s.stuck = s.worst_still_s > kStuckSeconds ? 1 : 0;
    f.levels.push_back(s);
  }
  return f;
}

void print_soak_figures(const SoakFigures& f) {
  if (!f.error.empty()) {
    std::printf("walker soak: not run: %s\n", f.error.c_str());
    return;
  }
  std::printf("walker soak: every level played for %.0f minutes of game time; stuck: standing more than %.0f s\n"
              "  more than the stopping distance + %.1f m from the target (target: none stuck)\n",
              double(f.minutes), double(kStuckSeconds), double(kAwaySlack));
  std::printf("  level  walkers  arrived  longest stand away from the target\n");
  int stuck = 0;
  for (const SoakLevel& s : f.levels) {
    std::printf("  %5d  %7d  %7d  %6.1f s %s%s\n", s.level, s.walkers, s.arrivals, s.worst_still_s, s.worst.c_str(),
                s.stuck ? "  STUCK" : "");
    if (!s.worst_note.empty()) std::printf("                           %s\n", s.worst_note.c_str());
    for (const std::string& other : s.stuck_walkers) std::printf("           also %s\n", other.c_str());
    stuck += s.stuck;
  }
  std::printf("  %d of %zu levels had a walker stuck\n", stuck, f.levels.size());
}

}  // namespace fd::bench
