#include "app/autoplay_run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/autoplay/autoplay_bot.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/services/ad_page.h"
#include "engine/store/store.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"

namespace fd {
namespace {

constexpr const char* kPlayScene = "MainScene";
constexpr const char* kLoaderScene = "Loading";
// Game seconds at most from the success panel to the end of its sequence, ads closed.
constexpr float kOutcomeRunsOut = 20;
// The finger that leaves a won level through its panel.
constexpr int kPanelTouch = 1701;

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

// Taps the named button of the panel showing the outcome, as a finger would (the success panel's
// Next saves the progress and goes on to the next level; the end panel's Home saves it too).
// False if there is no such button on screen.
bool tap_panel_button(World& world, ObjectRef panel, const char* name, float dt, const AutoplayFrame& frame) {
  const SceneObject* shown = world.get(panel);
  const SceneObject* button = shown ? shown->find_child(name) : nullptr;
  UiSystem* ui = world.system<UiSystem>();
  if (!button || !ui) return false;
  UiTapPoint point = ui->tap_point(button->id());
  if (!point.status) return false;
  world.input().touch_down(kPanelTouch, point.x, point.y);
  frame(dt);
  world.input().touch_up(kPanelTouch, point.x, point.y);
  frame(dt);
  return true;
}

bool full_screen_ad_shown(const World& world) {
  for (const AdPage* page : world.find_all<AdPage>()) {
    if (page->object().active_in_hierarchy()) return true;
  }
  return false;
}

// Lets the success sequence run to its end (time stops), the bot closing any full-screen ad it
// brings: a tap on Next just as the ad comes up would land on the ad and open its store page, and
// a picture taken then would show the ad. False when the window was closed.
bool let_outcome_run_out(World& world, AutoplayBot& bot, float dt, const AutoplayFrame& frame) {
  for (float t = 0; t < kOutcomeRunsOut && (full_screen_ad_shown(world) || world.time_scale() != 0); t += dt) {
    if (full_screen_ad_shown(world)) bot.step(dt);
    if (!frame(dt)) return false;
  }
  bot.release();
  return true;
}

// Leaves a won level through its panel; true when that took the game on to `next` by itself.
bool leave_won_level(World& world, int next, float dt, const AutoplayFrame& frame) {
  const GameManager* gm = world.find_first<GameManager>(true);
  if (!gm) return false;
  const ObjectRef win = gm->Win, win_end = gm->WinEnd;
  if (!tap_panel_button(world, win, "NextButton", dt, frame)) tap_panel_button(world, win_end, "HomeButton", dt, frame);
  // The click loads the next scene at the end of its frame; a moment more lets the loader start.
  for (float t = 0; t < 1 && world.scene_name() == kPlayScene; t += dt) frame(dt);
  return world.scene_name() == kLoaderScene && world.store().get(keys::Level) == next;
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
  bool on_its_way = false;  // the last level's Next already leads into this one
  for (size_t i = 0; i < levels.size(); ++i) {
    const int level = levels[i];
    AutoplayLevelResult result;
    result.level = level;
    bot.release();
    bool open = true;
    if (!on_its_way) {
      // As the level selection's button does: the chosen level in the store, then the loader.
      (void)world.store().set(keys::Level, level);
      world.load_scene(kLoaderScene);
      open = frame(dt);
    }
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
      // In a window the frames last as long as they take: the bot plans with the last one's length.
      const float last = world.time().unscaled_delta > 0 ? world.time().unscaled_delta : dt;
      bot.step(last);
      if (trace && std::fmod(total, 1.0) < last) out << "  " << total << " s: " << bot.situation() << "\n";
      open = frame(dt);
      total += world.time().unscaled_delta;
      if (world.scene_name() == kPlayScene) in_play += world.time().unscaled_delta;
    }
    // What the screen showed where the bot gave up, to see why.
    if (!result.trouble.empty() && options.screens) save_picture(world, *options.screens, level, "stuck", out);
    bot.release();
    result.seconds = in_play;
    result.won = outcome == Outcome::Won;
    if (outcome == Outcome::Lost) result.trouble = "the level was lost " + bot.situation();
    if (!open && result.trouble.empty() && !result.won) result.trouble = "the window was closed";
    if (result.won && open) open = let_outcome_run_out(world, bot, dt, frame);
    if (result.won && open && options.screens) save_picture(world, *options.screens, level, "won", out);
    on_its_way = false;
    if (result.won && open) {
      const int next = i + 1 < levels.size() ? levels[i + 1] : -1;
      on_its_way = leave_won_level(world, next, dt, frame);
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
