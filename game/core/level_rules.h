#pragma once
// What differs from level to level in the level controller's start, play and outcome, as data: one
// row per level number 0..19.
#include <array>
#include <cstdint>

namespace fd {

inline constexpr int kLevelCount = 20;

// Outfit indices of the father, mother, son and daughter.
struct Outfit {
  int32_t father = 0, mother = 0, son = 0, daughter = 0;
};

struct LevelRule {
  Outfit outfit;
  // Place the controlled member at the level's start pose (all but the driving level).
  bool place = true;
  // Dress before placing (otherwise placing comes first).
  bool dress_first = false;
  // The start-up types the instruction panel itself; otherwise the level's opening cut-scene or
  // tutorial asks for it when it ends.
  bool instructions_at_start = true;
  // The car's passenger seat object is shown at set-up.
  bool car_seat = false;
  // The mother becomes the controlled member for the rest of the scene.
  bool mother_plays = false;
  // Starts in the car: driving cameras at set-up, driving controls at the start of play.
  bool driving = false;
  // The catch-game runners set off at the start of play.
  bool catch_runners = false;
  // The dialogue box takes over at the start of play, with the walking controls hidden.
  bool dialogue_at_start = false;

  // ---- outcome ----
  // Winning shows the outcome camera (one level keeps only the main camera off).
  bool win_outcome_camera = true;
  // Winning shows the rate button on the success panel.
  bool win_rate_button = false;
  // Losing switches to the outcome camera (one level keeps the current camera).
  bool fail_outcome_camera = true;
  // The last level: the end panel and its closing text instead of the success panel.
  bool last = false;
};

namespace level_rules_detail {
constexpr LevelRule row(Outfit o) { return LevelRule{.outfit = o}; }
constexpr LevelRule opening(Outfit o) { return LevelRule{.outfit = o, .instructions_at_start = false}; }
}  // namespace level_rules_detail

inline constexpr std::array<LevelRule, kLevelCount> kLevelRules = [] {
  using namespace level_rules_detail;
  std::array<LevelRule, kLevelCount> r{
      opening({0, 0, 0, 0}),  // 0
      opening({0, 0, 0, 0}),  // 1
      row({0, 0, 0, 0}),      // 2
      opening({1, 0, 1, 1}),  // 3
      row({1, 0, 1, 1}),      // 4
      row({1, 1, 1, 1}),      // 5
      row({1, 1, 1, 1}),      // 6
      row({2, 2, 0, 2}),      // 7
      row({2, 2, 0, 2}),      // 8
      opening({2, 2, 0, 2}),  // 9
      row({2, 2, 0, 2}),      // 10
      opening({3, 2, 0, 2}),  // 11
      opening({3, 2, 0, 2}),  // 12
      opening({3, 2, 0, 2}),  // 13
      row({3, 2, 0, 2}),      // 14
      opening({2, 1, 1, 1}),  // 15
      row({2, 1, 1, 1}),      // 16
      row({2, 1, 1, 1}),      // 17
      row({1, 1, 1, 1}),      // 18
      row({0, 1, 0, 0}),      // 19
  };
  r[2].win_rate_button = true;
  r[2].fail_outcome_camera = false;
  r[3].dress_first = true;
  r[4].car_seat = true;
  r[6].win_outcome_camera = false;
  r[7].catch_runners = true;
  r[9].dialogue_at_start = true;
  r[12].mother_plays = true;
  r[16].place = false;
  r[16].driving = true;
  r[19].last = true;
  return r;
}();

inline bool is_story_level(int32_t level) { return level >= 0 && level < kLevelCount; }

}  // namespace fd
