#include "app/autoplay_run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/autoplay/autoplay_bot.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"

namespace fd {
namespace {

constexpr const char* kPlayScene = "MainScene";
constexpr const char* kLoaderScene = "Loading";
// Game seconds the success panel shows before its picture is taken (it slides in).
constexpr float kPanelSettle = 1.5f;

enum class Outcome { Playing, Won, Lost };

Outcome outcome_of(const World& world) {
  if (world.scene_name() != kPlayScene) return Outcome::Playing;
  const GameManager* gm = world.find_first<GameManager>(true);
  if (!gm) return Outcome::Playing;
  // The last level ends with the end panel instead of the success panel.
  for (ObjectRef panel : {gm->Win, gm->WinEnd}) {
    const SceneObject* shown = world.get(panel);
    if (shown && shown->active_in_hierarchy()) return Outcome::Won;
  }
  const SceneObject* lose = world.get(gm->Loose);
  if (lose && lose->active_in_hierarchy()) return Outcome::Lost;
  return Outcome::Playing;
}

void save_picture(World& world, const std::string& folder, int level, const char* what, std::ostream& out) {
  Renderer* renderer = world.system<Renderer>();
  if (!renderer) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  char name[32];
  std::snprintf(name, sizeof name, "level%02d_%s.png", level, what);
  const std::string file = (std::filesystem::path(folder) / name).string();
  if (Status st = renderer->screenshot(world, file); !st) out << "autoplay: no picture of level " << level << ": " << st.message() << "\n";
}

}  // namespace

std::string describe(const AutoplayLevelResult& r) {
  char line[64];
  std::snprintf(line, sizeof line, "level %2d: %s in %.1f s", r.level, r.won ? "won" : "not won", r.seconds);
  std::string text = line;
  if (!r.won) text += ": " + r.trouble;
  return text;
}

int play_autoplay(World& world, const std::vector<int>& levels, float dt, const AutoplayRunOptions& options,
                  const AutoplayFrame& frame, std::ostream& out) {
  AutoplayBot bot(world);
  // FD_AUTOPLAY_TRACE=1 prints what the bot is after once a second, for finding why it is stuck.
  const bool trace = std::getenv("FD_AUTOPLAY_TRACE") != nullptr;
  int won = 0;
  for (int level : levels) {
    AutoplayLevelResult result;
    result.level = level;
    bot.release();
    // As the level selection's button does: the chosen level in the store, then the loader.
    (void)world.store().set(keys::Level, level);
    world.load_scene(kLoaderScene);
    bool open = frame(dt);
    double in_play = 0, total = 0;
    Outcome outcome = Outcome::Playing;
    while (open) {
      outcome = outcome_of(world);
      if (outcome != Outcome::Playing) break;
      if (bot.stuck()) {
        result.trouble = "stuck " + bot.situation();
        break;
      }
      if (in_play > options.level_limit || total > options.level_limit + 120) {
        result.trouble = "out of time " + bot.situation();
        break;
      }
      bot.step(dt);
      if (trace && std::fmod(total, 1.0) < dt) out << "  " << total << " s: " << bot.situation() << "\n";
      open = frame(dt);
      total += dt;
      if (world.scene_name() == kPlayScene) in_play += dt;
    }
    // What the screen showed where the bot gave up, to see why.
    if (!result.trouble.empty() && options.screens) save_picture(world, *options.screens, level, "stuck", out);
    bot.release();
    result.seconds = in_play;
    result.won = outcome == Outcome::Won;
    if (outcome == Outcome::Lost) result.trouble = "the level was lost " + bot.situation();
    if (!open && result.trouble.empty() && !result.won) result.trouble = "the window was closed";
    if (result.won && options.screens) {
      for (float t = 0; t < kPanelSettle && open; t += dt) open = frame(dt);
      save_picture(world, *options.screens, level, "won", out);
    }
    out << describe(result) << "\n";
    out.flush();
    if (result.won) ++won;
    if (!open) break;
  }
  out << "autoplay: " << won << " of " << levels.size() << " levels won\n";
  return won == int(levels.size()) ? 0 : 1;
}

}  // namespace fd
