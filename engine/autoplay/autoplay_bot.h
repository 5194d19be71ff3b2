#pragma once
// A player made of code: each frame it looks at what a player sees (goal_finder.h) and answers
// with what a player has: the stick ("Horizontal"/"Vertical", relative to the camera), the camera
// turn ("Mouse X"), the "Sprint" button, touches on the interface, and the same stick as the car's
// pedals and wheel. It never moves an object, writes a field or calls an operation.
//
// Its plan, in order: a marked control on screen is pressed after a short reaction time (standing
// still meanwhile, as a player reads a panel); otherwise it walks, or drives, the navigation mesh's
// path to the best goal in sight. Progress is a goal reached or a goal approached; the watchdog
// says it is stuck after `stuck_after` seconds without any.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/autoplay/goal_finder.h"
#include "engine/nav/nav_status.h"
#include "engine/scene/input_state.h"

namespace fd {

class World;

struct AutoplayOptions {
  float reaction = 0.45f;      // s a control is on screen before it is pressed
  float stuck_after = 45;      // s of game time without progress
  float sprint_beyond = 9;     // m of path left above which the member runs
  // A goal stood at this long without anything happening is taken as done (a hiding spot searched
  // empty); so is a goal stood near when a control there was pressed (the car boarded beside it,
  // cash taken from a machine that stays lit). Done goals are skipped while others are in sight.
  float linger = 4;            // s
  float at_goal = 1.2f;        // m: "standing at" a goal
  float pressed_near = 3.5f;   // m: a press this near the goal being walked to finishes it
  float revisit_after = 3;     // s with only done goals in sight before they are visited again
};

class AutoplayBot {
 public:
  AutoplayBot(World& world, AutoplayOptions options = {});
  ~AutoplayBot();
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  // Looks and writes the input for the next frame; `dt` is the game seconds of the frame to come.
  void step(float dt);
  // Lets go of everything it holds (between levels).
  void release();

  bool stuck() const { return idle_ >= options_.stuck_after; }
  // Where it is and what it was after, for the stuck report.
  std::string situation() const;

 private:
  // Drops from sight the goals already seen to (see AutoplayOptions::linger).
  void skip_seen_to(Sight& sight, float dt);
  // Whether the member has stood still for a moment though the stick was held.
  bool update_blocked(const Sight& sight, float dt);
  void press(const Sight& sight, float dt);
  void walk(const Sight& sight, const SeenGoal& goal, float dt);
  void drive(const Sight& sight, const SeenGoal& goal, float dt);
  void hold_still();
  // The next point of the path to the goal, planning again when the goal or the way changed.
  Vec3 next_corner(const Sight& sight, const SeenGoal& goal, float& left);
  void note_progress(const Sight& sight);

  World& world_;
  AutoplayOptions options_;
  InputSourceId source_;
  // Controls in sight and since when (game seconds), so each is pressed once it was seen a while.
  std::unordered_map<ObjectId, float> seen_since_;
  std::unordered_map<ObjectId, int> presses_;  // of each control, this level
  bool touching_ = false;
  float touch_x_ = 0, touch_y_ = 0;
  float clock_ = 0;
  float cooldown_ = 0;      // s before the next press
  // The path followed and what it leads to.
  ObjectId path_goal_;
  Vec3 path_target_;
  std::vector<Vec3> path_;
  size_t corner_ = 0;
  NavStatus path_status_ = NavStatus::Ok;
  float replan_in_ = 0;
  // Goals taken as done, and how long the bot has stood at the current one.
  std::unordered_set<ObjectId> done_;
  std::unordered_set<ObjectId> passed_;  // points on the way, reached; never visited again
  ObjectId walking_to_;  // the goal being walked to, which a press near it finishes
  ObjectId lingering_at_;
  Vec3 walking_to_position_;
  float lingered_ = 0;
  float all_done_for_ = 0;
  bool was_driving_ = false;
  std::vector<SeenGoal> foot_goals_;  // in sight the last time it was on foot
  // Watchdog.
  ObjectId progress_goal_;
  float best_distance_ = 1e9f;
  float idle_ = 0;
  std::string last_goal_name_;
  std::string doing_;
  Vec3 last_position_;
  // On foot: the stick was held last frame, and for how long the member has stood still anyway.
  bool pushing_ = false;
  float blocked_walking_ = 0;
  // A goal that moves on its own (a runner): it is chased at a sprint while it moved lately.
  ObjectId chased_;
  Vec3 chased_at_;
  float last_dt_ = 0;
  float chase_for_ = 0;  // s of sprinting left since it last moved
  // The car: when it stops against something it backs off for a moment.
  float blocked_for_ = 0;
  float reversing_for_ = 0;
  float steer_back_ = 0;
};

}  // namespace fd
