#include "app/monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <random>
#include <string_view>

#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace fd {
namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

// What a player's devices can write. Keys are the names the platform layer gives them.
constexpr std::string_view kKeys[] = {"W", "A", "S", "D", "Up", "Down", "Left", "Right", "Space", "LeftShift",
                                      "LeftCtrl", "Escape", "Return", "Backspace", "Tab", "E", "Q", "F",
                                      "1", "2", "0", "F11", "Mouse Left", "Mouse Right"};
constexpr std::string_view kButtons[] = {"Jump", "Sprint", "Fire1", "Submit", "Cancel"};
constexpr std::string_view kSticks[] = {"Horizontal", "Vertical"};
constexpr std::string_view kMouse[] = {"Mouse X", "Mouse Y"};
// Fingers of the monkey's own, clear of the console's touch and the mouse's (0).
constexpr int kFirstFinger = 2000;

// One thing the monkey is doing with a hand: a held key, a finger on the glass, a tilted stick.
struct Held {
  enum class Kind { Key, Button, Axis, Finger } kind;
  std::string name;
  int finger = 0;
  float x = 0, y = 0, dx = 0, dy = 0;  // a finger's place and its movement per frame (a drag)
  uint64_t until = 0;                  // the frame it lets go after
};

class Monkey {
 public:
  Monkey(World& world, uint64_t seed) : world_(world), random_(seed) {}

  // Writes this frame's input, before the frame.
  void act(uint64_t frame) {
    InputState& in = world_.input();
    for (auto it = held_.begin(); it != held_.end();) {
      if (frame >= it->until) {
        release(*it);
        it = held_.erase(it);
      } else {
        if (it->kind == Held::Kind::Finger && (it->dx != 0 || it->dy != 0)) {
          it->x = std::clamp(it->x + it->dx, 0.0f, width() - 1.0f);
          it->y = std::clamp(it->y + it->dy, 0.0f, height() - 1.0f);
          in.touch_move(it->finger, it->x, it->y);
        }
        ++it;
      }
    }
    if (held_.size() >= 6 || chance(0.6)) return;  // a player's hands are not always busy
    switch (pick(10)) {
      case 0:
      case 1:
      case 2: tap(frame, /*aimed=*/true); break;
      case 3: tap(frame, /*aimed=*/false); break;
      case 4: drag(frame); break;
      case 5:
      case 6: hold(Held::Kind::Key, std::string(kKeys[pick(std::size(kKeys))]), frame); break;
      case 7: hold(Held::Kind::Button, std::string(kButtons[pick(std::size(kButtons))]), frame); break;
      case 8: tilt(std::string(kSticks[pick(std::size(kSticks))]), uniform(-1, 1), frame); break;
      default: tilt(std::string(kMouse[pick(std::size(kMouse))]), uniform(-60, 60), frame); break;
    }
  }

  // Lets go of everything (before a scene the monkey opens itself).
  void release_all() {
    for (const Held& h : held_) release(h);
    held_.clear();
  }

  // At the end of a run: nothing stays held, and the releases are already seen, so that another run
  // in this process (the same seed) starts from still hands and plays the same.
  void let_go() {
    release_all();
    world_.input().begin_frame();  // the releases become this frame's edges...
    world_.input().begin_frame();  // ...and are gone
  }

  uint64_t pick(uint64_t n) { return random_() % n; }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

 private:
  float width() const {
    const UiSystem* ui = world_.system<UiSystem>();
    return ui ? float(ui->screen_width()) : 1280.0f;
  }
  float height() const {
    const UiSystem* ui = world_.system<UiSystem>();
    return ui ? float(ui->screen_height()) : 720.0f;
  }

  void release(const Held& h) {
    InputState& in = world_.input();
    switch (h.kind) {
      case Held::Kind::Key: in.set_key(InputState::kDevices, h.name, false); break;
      case Held::Kind::Button: in.set_button(InputState::kDevices, h.name, false); break;
      case Held::Kind::Axis: in.set_axis(InputState::kDevices, h.name, 0); break;
      case Held::Kind::Finger: in.touch_up(h.finger, h.x, h.y); break;
    }
  }

  void hold(Held::Kind kind, std::string name, uint64_t frame) {
    for (const Held& h : held_)
      if (h.kind == kind && h.name == name) return;
    InputState& in = world_.input();
    if (kind == Held::Kind::Key) in.set_key(InputState::kDevices, name, true);
    else in.set_button(InputState::kDevices, name, true);
    held_.push_back({kind, std::move(name), 0, 0, 0, 0, 0, frame + 1 + pick(90)});
  }

  void tilt(std::string axis, float value, uint64_t frame) {
    for (const Held& h : held_)
      if (h.kind == Held::Kind::Axis && h.name == axis) return;
    world_.input().set_axis(InputState::kDevices, axis, value);
    held_.push_back({Held::Kind::Axis, std::move(axis), 0, 0, 0, 0, 0, frame + 1 + pick(120)});
  }

  // A short press; aimed ones land on a button that is on screen now, when there is one.
  void tap(uint64_t frame, bool aimed) {
    float x = uniform(0, width() - 1), y = uniform(0, height() - 1);
    if (aimed) {
      if (const UiSystem* ui = world_.system<UiSystem>()) {
        std::vector<Button*> buttons = world_.find_all<Button>();
        if (!buttons.empty()) {
          UiTapPoint p = ui->tap_point(buttons[pick(buttons.size())]->object().id());
          if (p.status) x = p.x, y = p.y;
        }
      }
    }
    press(x, y, 0, 0, frame + 1 + pick(4));
  }

  // A finger that moves while down: the joystick, the camera, a slider.
  void drag(uint64_t frame) {
    float x = uniform(0, width() - 1), y = uniform(0, height() - 1);
    press(x, y, uniform(-25, 25), uniform(-25, 25), frame + 5 + pick(60));
  }

  void press(float x, float y, float dx, float dy, uint64_t until) {
    int finger = kFirstFinger + int(next_finger_++ % 5);
    for (const Held& h : held_)
      if (h.kind == Held::Kind::Finger && h.finger == finger) return;
    world_.input().touch_down(finger, x, y);
    held_.push_back({Held::Kind::Finger, {}, finger, x, y, dx, dy, until});
  }

  World& world_;
  std::mt19937_64 random_;
  std::vector<Held> held_;
  uint64_t next_finger_ = 0;
};

// The scene and level of one visit; level -1 for scenes other than the play scene.
struct Visit {
  std::string scene;
  int level = -1;
};

std::string describe(const Visit& v) {
  return v.level < 0 ? "scene " + v.scene : "scene " + v.scene + " at level " + std::to_string(v.level);
}

std::string first_since(const World& world, size_t mark) {
  std::vector<std::string> lines = world.problems().since(mark);
  return lines.empty() ? std::string("(no longer kept)") : lines.front();
}

}  // namespace

std::string first_non_finite_transform(const World& world) {
  std::string found;
  world.walk([&](SceneObject& o) {
    const char* what = nullptr;
    if (!finite(o.local_position())) what = "local position";
    else if (!finite(o.local_rotation())) what = "local rotation";
    else if (!finite(o.local_scale())) what = "local scale";
    else if (!finite(o.position())) what = "world position";
    else if (!finite(o.rotation())) what = "world rotation";
    if (!what) return true;
    found = o.path() + ": " + what + " is not finite";
    return false;
  });
  return found;
}

int run_monkey(World& world, const MonkeyOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<Visit> visits;
  for (const std::string& s : options.scenes)
    if (s != options.play_scene) visits.push_back({s, -1});
  for (int level = 0; level < options.levels; ++level) visits.push_back({options.play_scene, level});
  if (visits.empty()) {
    err << "familydays: monkey: no scene to visit\n";
    return 1;
  }
  Monkey monkey(world, options.seed);
  std::mt19937_64 order(options.seed ^ 0x6d6f6e6b6579ull);
  std::shuffle(visits.begin(), visits.end(), order);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.wall_seconds));
  uint64_t frame = 0;
  size_t visited = 0;
  Visit now;
  auto fault = [&](const std::string& what) {
    monkey.let_go();
    err << "familydays: monkey: fault at frame " << frame << " (seed " << options.seed << ", " << describe(now)
        << ", now in scene " << world.scene_name() << "): " << what << "\n";
    return 1;
  };
  while (Clock::now() < deadline) {
    now = visits[visited % visits.size()];
    ++visited;
    monkey.release_all();
    if (now.level >= 0) {
      if (Status st = world.store().set("Level", now.level); !st) return fault("cannot choose the level: " + st.message());
    }
    const size_t mark = world.problems().count();
    if (Status st = world.load_scene_now(now.scene); !st) return fault("cannot open the scene: " + st.message());
    if (world.problems().count() != mark) return fault("a problem was reported: " + first_since(world, mark));
    // The first round gives each scene and level 2 s of game time, so that a short run sees them
    // all; later visits last 5 to 40 s. Lengths count frames, never real time, so a seed replays.
    // The monkey's taps may carry a visit into other scenes meanwhile.
    const double visit_seconds = visited <= visits.size() ? 2.0 : double(5 + monkey.pick(36));
    const uint64_t frames = uint64_t(std::llround(visit_seconds / options.dt));
    for (uint64_t i = 0; i < frames && Clock::now() < deadline; ++i, ++frame) {
      monkey.act(frame);
      world.frame(options.dt);
      if (world.problems().count() != mark) return fault("a problem was reported: " + first_since(world, mark));
      if (std::string bad = first_non_finite_transform(world); !bad.empty()) return fault(bad);
      // A tap on "exit" asks the game to quit: a player would start it again, so the visit ends.
      if (world.app().quit_requested()) break;
    }
    world.app().withdraw_quit();
  }
  monkey.let_go();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  out << "monkey: " << frame << " frames (" << std::llround(double(frame) * options.dt) << " s of game time) in "
      << std::llround(wall) << " s over " << visited << " visits of " << visits.size()
      << " scenes and levels, no fault (seed " << options.seed << ")\n";
  return 0;
}

}  // namespace fd
