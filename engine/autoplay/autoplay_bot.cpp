#include "engine/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

// The bot's own finger; far from the console's (1000) and the mouse's (0).
constexpr int kBotTouch = 1700;
constexpr float kPi = 3.14159265f;
// Presses of one control that count as progress for the watchdog.
constexpr int kPressesThatCount = 4;
// m from the end of the way at which the member counts as there.
constexpr float kArrived = 0.25f;
// m a goal may lie off the end of the way and still be walked to.
constexpr float kOffMeshReach = 2.5f;
// m/s above which a goal counts as moving on its own, and s of sprint after it last moved.
constexpr float kMovingGoal = 1.0f;
constexpr float kChaseHold = 2.0f;

float heading_of(Vec3 v) { return std::atan2(v.x, v.z) * 180.0f / kPi; }

// From heading a to heading b, degrees in (-180, 180]: positive turns clockwise seen from above.
float turn_between(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vec3 flat_direction(Vec3 from, Vec3 to) {
  Vec3 d{to.x - from.x, 0, to.z - from.z};
  float len = length(d);
  return len > 1e-4f ? d / len : Vec3{};
}

}  // namespace

AutoplayBot::AutoplayBot(World& world, AutoplayOptions options)
    : world_(world), options_(options), source_(world.input().add_source()) {}

AutoplayBot::~AutoplayBot() { release(); }

void AutoplayBot::release() {
  InputState& in = world_.input();
  if (touching_) in.touch_up(kBotTouch, touch_x_, touch_y_);
  touching_ = false;
  hold_still();
  path_.clear();
  path_goal_ = {};
  seen_since_.clear();
  done_.clear();
  passed_.clear();
  presses_.clear();
  walking_to_ = {};
  chased_ = {};
  chase_for_ = last_dt_ = 0;
  lingered_ = 0;
  all_done_for_ = 0;
  was_driving_ = false;
  foot_goals_.clear();
  progress_goal_ = {};
  best_distance_ = 1e9f;
  idle_ = 0;
  reversing_for_ = blocked_for_ = 0;
}

void AutoplayBot::hold_still() {
  InputState& in = world_.input();
  in.set_axis(source_, "Horizontal", 0);
  in.set_axis(source_, "Vertical", 0);
  in.set_axis(source_, "Mouse X", 0);
  in.set_button(source_, "Sprint", false);
  in.set_button(source_, "Jump", false);
}

void AutoplayBot::step(float dt) {
  clock_ += dt;
  cooldown_ -= dt;
  idle_ += dt;
  if (touching_) {
    // A tap is a press in one frame and a release in the next, over the same point.
    world_.input().touch_up(kBotTouch, touch_x_, touch_y_);
    touching_ = false;
    return;
  }
  Sight sight = look(world_);
  skip_seen_to(sight, dt);
  const bool blocked = update_blocked(sight, dt);
  // Once taken up for pressing, a control stays so while it shows (the bot stands still to read it).
  std::erase_if(sight.buttons, [&](const SeenButton& b) {
    if (seen_since_.contains(b.object)) return false;
    return (b.when_blocked && !blocked) || (b.unless_guided && sight.guided);
  });
  pushing_ = false;
  if (!sight.buttons.empty()) {
    press(sight, dt);
    return;
  }
  seen_since_.clear();
  if (!sight.self || sight.goals.empty()) {
    last_goal_name_ = sight.self ? "nothing in sight" : "nobody to play";
    hold_still();
    doing_ = "waiting";
    return;
  }
  note_progress(sight);
  const SeenGoal& goal = sight.goals.front();
  if (!(goal.object == lingering_at_)) lingered_ = 0;
  lingering_at_ = goal.object;
  walking_to_ = goal.object;
  walking_to_position_ = goal.position;
  if (flat_distance(sight.self_position, goal.position) < options_.at_goal) {
    if (goal.pass_by) passed_.insert(goal.object);
    lingered_ += dt;
    if (lingered_ > options_.linger) done_.insert(goal.object);
  }
  if (sight.driving) {
    drive(sight, sight.goals.front(), dt);
  } else {
    walk(sight, sight.goals.front(), dt);
  }
}

void AutoplayBot::skip_seen_to(Sight& sight, float dt) {
  // Getting into the car finishes for good the places on foot it was boarded from (the boarding
  // place); the ride is not taken twice.
  if (sight.driving && !was_driving_) {
    for (const SeenGoal& g : foot_goals_) {
      if (flat_distance(g.position, sight.self_position) < options_.pressed_near + 2) passed_.insert(g.object);
    }
  }
  if (sight.self) was_driving_ = sight.driving;
  if (sight.self && !sight.driving) foot_goals_ = sight.goals;
  std::erase_if(sight.goals, [&](const SeenGoal& g) { return passed_.contains(g.object); });
  // Goals already seen to are skipped while anything else is in sight. When nothing else is, the
  // player waits a while for something new to light up, then goes round them again (a second book
  // on the stand, more cash from the machine).
  const auto seen_to = [&](const SeenGoal& g) { return done_.contains(g.object); };
  if (!sight.goals.empty() && std::all_of(sight.goals.begin(), sight.goals.end(), seen_to)) {
    all_done_for_ += dt;
    if (all_done_for_ > options_.revisit_after) done_.clear();
  } else {
    all_done_for_ = 0;
  }
  std::erase_if(sight.goals, seen_to);
}

bool AutoplayBot::update_blocked(const Sight& sight, float dt) {
  // Blocked: the stick was held, yet the member hardly moved.
  const float moved = flat_distance(sight.self_position, last_position_);
  if (sight.self && pushing_ && moved < 0.4f * dt) {
    blocked_walking_ += dt;
  } else {
    blocked_walking_ = 0;
  }
  last_position_ = sight.self_position;
  return blocked_walking_ > 0.3f;
}

void AutoplayBot::press(const Sight& sight, float /*dt*/) {
  // A player reads what came up before pressing it, standing still meanwhile.
  hold_still();
  doing_ = "reading a control on screen";
  std::unordered_map<ObjectId, float> still_seen;
  for (const SeenButton& b : sight.buttons) {
    auto it = seen_since_.find(b.object);
    still_seen[b.object] = it == seen_since_.end() ? clock_ : it->second;
  }
  seen_since_ = std::move(still_seen);
  // The control pressed least so far comes first, then the marked order: when a press changes
  // nothing (a meal that costs more than the cash), the next choice gets its turn.
  const SeenButton* pick = &sight.buttons.front();
  for (const SeenButton& b : sight.buttons) {
    if (presses_[b.object] < presses_[pick->object]) pick = &b;
  }
  const SeenButton& best = *pick;
  if (cooldown_ > 0 || clock_ - seen_since_[best.object] < options_.reaction) return;
  touch_x_ = best.x;
  touch_y_ = best.y;
  world_.input().touch_down(kBotTouch, touch_x_, touch_y_);
  touching_ = true;
  // The press was what that place was for (the car boarded beside its boarding place).
  if (walking_to_ && !best.when_blocked &&
      flat_distance(sight.self_position, walking_to_position_) < options_.pressed_near) {
    done_.insert(walking_to_);
  }
  walking_to_ = {};
  cooldown_ = options_.reaction;
  seen_since_.erase(best.object);
  // Pressing the same control again and again without getting anywhere is no progress.
  if (++presses_[best.object] <= kPressesThatCount) idle_ = 0;
  const SceneObject* control = world_.get(best.object);
  last_goal_name_ = control ? "pressing " + control->path() : "a control on screen";
}

void AutoplayBot::note_progress(const Sight& sight) {
  const SeenGoal& goal = sight.goals.front();
  last_goal_name_ = goal.name;
  const float d = flat_distance(sight.self_position, goal.position);
  if (!(goal.object == progress_goal_)) {
    progress_goal_ = goal.object;
    best_distance_ = d;
    idle_ = 0;
  } else if (d < best_distance_ - 0.5f) {
    best_distance_ = d;
    idle_ = 0;
  }
}

Vec3 AutoplayBot::next_corner(const Sight& sight, const SeenGoal& goal, float& left) {
  const Vec3 here = sight.self_position;
  replan_in_ -= world_.time().delta;
  const bool moved_goal = flat_distance(goal.position, path_target_) > 0.5f;
  if (!(goal.object == path_goal_) || moved_goal || replan_in_ <= 0 || path_.empty()) {
    path_goal_ = goal.object;
    path_target_ = goal.position;
    path_.clear();
    replan_in_ = 1.0f;
    const NavSystem* nav = world_.system<NavSystem>();
    const NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (mesh) {
      path_status_ = mesh->find_path(here, goal.position, path_);
      if (!has_points(path_status_)) path_.clear();
    }
    if (path_.empty()) path_.push_back(here);
    // A goal inside furniture (a stove, a seat) lies just off the mesh: the last steps go straight to
    // it. One far from where the way ends is out of reach, and walking on towards it leads nowhere.
    const float gap = flat_distance(path_.back(), goal.position);
    if (gap > 0.3f && (gap < kOffMeshReach || path_.size() == 1)) path_.push_back(goal.position);
    corner_ = std::min<size_t>(1, path_.size() - 1);
  }
  const float reach = sight.driving ? 3.0f : 0.35f;
  while (corner_ + 1 < path_.size() && flat_distance(here, path_[corner_]) < reach) ++corner_;
  left = flat_distance(here, path_[corner_]);
  for (size_t i = corner_; i + 1 < path_.size(); ++i) left += flat_distance(path_[i], path_[i + 1]);
  return path_[corner_];
}

void AutoplayBot::walk(const Sight& sight, const SeenGoal& goal, float dt) {
  // A runner dashes off faster than the member walks: a player chases it at a sprint to the end,
  // and keeps sprinting a moment after it stops, as it only waits to dash off again.
  if (goal.object == chased_ && last_dt_ > 0 && flat_distance(goal.position, chased_at_) > kMovingGoal * last_dt_) {
    chase_for_ = kChaseHold;
  } else if (!(goal.object == chased_)) {
    chase_for_ = 0;
  } else {
    chase_for_ = std::max(0.0f, chase_for_ - last_dt_);
  }
  chased_ = goal.object;
  chased_at_ = goal.position;
  last_dt_ = dt;
  float left = 0;
  const Vec3 corner = next_corner(sight, goal, left);
  const Vec3 dir = flat_direction(sight.self_position, corner);
  InputState& in = world_.input();
  // At the very end of the way the member stands still rather than turn on the spot.
  if (length(dir) < 0.5f || (corner_ + 1 == path_.size() && left < kArrived)) {
    hold_still();
    doing_ = "standing at the goal";
    return;
  }
  // The stick is read in the camera's frame: forward is the camera's forward, right its right.
  const Vec3 f = sight.camera_forward;
  const Vec3 r{f.z, 0, -f.x};
  float v = dot(dir, f), h = dot(dir, r);
  const float top = std::max(std::fabs(v), std::fabs(h));
  v /= top;
  h /= top;
  in.set_axis(source_, "Vertical", v);
  in.set_axis(source_, "Horizontal", h);
  char doing[96];
  std::snprintf(doing, sizeof doing, "walking (stick %.2f, %.2f, %.1f m left, corner %zu of %zu)", h, v, left,
                corner_, path_.size());
  doing_ = doing;
  // The camera swings round behind the way ahead, gently, with a small dead zone against hunting.
  const float err = turn_between(heading_of(f), heading_of(dir));
  const float turn = std::fabs(err) < 4 ? 0.0f : std::clamp(err / 90.0f, -1.0f, 1.0f) * 0.5f;
  in.set_axis(source_, "Mouse X", turn);
  in.set_button(source_, "Sprint", left > options_.sprint_beyond || chase_for_ > 0);
  in.set_button(source_, "Jump", sight.jump_hint);
  pushing_ = true;
}

void AutoplayBot::drive(const Sight& sight, const SeenGoal& goal, float dt) {
  float left = 0;
  const Vec3 corner = next_corner(sight, goal, left);
  const Vec3 dir = flat_direction(sight.self_position, corner);
  InputState& in = world_.input();
  in.set_axis(source_, "Mouse X", 0);
  in.set_button(source_, "Sprint", false);
  const float err = turn_between(heading_of(sight.self_forward), heading_of(dir));
  float throttle = 0, steer = 0;
  if (reversing_for_ > 0) {
    reversing_for_ -= dt;
    throttle = -0.7f;
    steer = steer_back_;
  } else if (std::fabs(err) > 110 && left < 30) {
    // The goal is behind and near: back up to it, rear first.
    const float rear_err = turn_between(heading_of(-sight.self_forward), heading_of(dir));
    throttle = sight.car_speed > 3 ? -1.0f : -0.7f;
    steer = -std::clamp(rear_err / 30.0f, -1.0f, 1.0f);
  } else {
    float wanted = 28;  // km/h on the open road
    if (std::fabs(err) > 30) wanted = 12;
    if (left < 12) wanted = std::min(wanted, 10.0f);
    if (sight.car_speed < wanted - 2) throttle = 0.8f;
    else if (sight.car_speed > wanted + 4) throttle = -0.4f;
    else throttle = 0.15f;
    steer = std::clamp(err / 30.0f, -1.0f, 1.0f);
  }
  // Stopped against something while asking to move: back off a little, wheel the other way.
  if (std::fabs(throttle) > 0.5f && std::fabs(sight.car_speed) < 1.5f) {
    blocked_for_ += dt;
  } else {
    blocked_for_ = 0;
  }
  if (blocked_for_ > 1.5f && reversing_for_ <= 0) {
    blocked_for_ = 0;
    reversing_for_ = 1.5f;
    steer_back_ = throttle > 0 ? -steer : steer;
    if (throttle < 0) {
      reversing_for_ = 0;  // stuck backing up: go forwards instead next time
    }
  }
  in.set_axis(source_, "Vertical", throttle);
  in.set_axis(source_, "Horizontal", steer);
  char doing[96];
  std::snprintf(doing, sizeof doing, "driving (pedal %.2f, wheel %.2f, %.0f km/h, %.1f m left)", throttle, steer,
                sight.car_speed, left);
  doing_ = doing;
}

std::string AutoplayBot::situation() const {
  char where[96];
  std::snprintf(where, sizeof where, "(%.1f, %.1f, %.1f)", last_position_.x, last_position_.y, last_position_.z);
  std::string text = "after " + (last_goal_name_.empty() ? std::string("nothing") : last_goal_name_) + " at " +
                     where + ", " + doing_;
  if (path_status_ != NavStatus::Ok && !doing_.starts_with("waiting") && !doing_.starts_with("reading")) {
    text += std::string("; the way there: ") + nav_status_message(path_status_);
  }
  return text;
}

}  // namespace fd
