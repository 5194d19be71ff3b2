#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/all_types.h"
#include "app/data_dirs.h"
#include "app/settings_apply.h"
#include "game/frontend/settings_store.h"
#include "app/bench_route.h"
#include "app/frame_limiter.h"
#include "app/autoplay_run.h"
#include "app/autoplay_soak.h"
#include "app/monkey.h"
#include "engine/anim/anim_system.h"
#include "engine/audio/audio_console.h"
#include "engine/audio/audio_system.h"
#include "engine/input/touch_control_system.h"
#include "engine/draw/texture_bank.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_console.h"
#include "engine/ui/ui_system.h"
#include "engine/data/asset_registry.h"
#include "engine/platform/mixer_output.h"
#include "engine/platform/sdl_input.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/data/json_scene_source.h"
#include "engine/data/scene_checker.h"
#include "engine/console/console.h"
#include "engine/render/render_console.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/platform/window.h"
#include "engine/services/ads_console.h"
#include "engine/platform/app_focus.h"
#include "engine/services/analytics_console.h"
#include "engine/services/file_analytics.h"
#include "engine/services/local_ad_network.h"
#include "engine/platform/screen_awake.h"
#include "engine/services/link_console.h"
#include "engine/services/link_opener.h"
#include "engine/services/reachability.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/store/store_path.h"
#include "game/core/level_rules.h"

namespace fd {
namespace {

// The start scene: the splash, which the game opens at launch.
constexpr const char* kStartScene = "Splash";
// How often a windowed run looks at the connection again.
constexpr std::chrono::seconds kReachabilityPeriod{5};

Status read_script(const std::string& name, std::string& out) {
  std::ostringstream text;
  if (name == "-") return Status::ok();  // standard input is read line by line as the script runs
  std::error_code ec;
  if (std::filesystem::is_directory(name, ec)) return Status::error("the script " + name + " is a folder");
  std::ifstream file(name, std::ios::binary);
  if (!file) return Status::error("cannot read the script " + name + " (no such file, or not readable)");
  text << file.rdbuf();
  if (file.bad()) return Status::error("cannot read the script " + name);
  out = text.str();
  return Status::ok();
}

// Everything a run holds; members in the order they may be torn down backwards (the world last in,
// first out, as it points at the store and the scene source).
class GameApp {
 public:
  GameApp(const CommandLine& options, std::istream& in, std::ostream& out, std::ostream& err)
      : options_(options), in_(in), out_(out), err_(err), started_(std::chrono::steady_clock::now()) {}
  int run();

 private:
  int fail(int status, const std::string& message) {
    err_ << "familydays: " << message << "\n";
    return status;
  }
  int set_up_world();
  int bake_navigation();
  int play_headless();
  int play_monkey();
  int play_windowed();
  // With --first-frame-time: says when the frame just shown came, and that the run ends.
  bool first_frame_shown();
  // Opens the window (as `base` says, else the usual one) and, unless told not to, attaches it.
  int open_window(const WindowOptions* base = nullptr, bool attach = true);
  void attach_window();
  void add_console_commands(Console& console);
  int run_script_windowed(const std::string& script);
  int bench_window();
  int play_autoplay_run();
  bool open_autoplay_window();
  bool windowed_frame(float dt);

  const CommandLine& options_;
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  std::string assets_dir_;
  std::string generated_dir_;  // sounds, pictures and caches the build made
  TypeRegistry types_;
  AssetRegistry assets_;
  std::unique_ptr<JsonSceneSource> source_;
  std::unique_ptr<Store> store_;
  LinkOpener desktop_links_;  // outlives the world, which hands it the game's links
  TextureBank textures_;
  // The window outlives the world, whose renderer drew with its context.
  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
  std::chrono::steady_clock::time_point started_;
  std::ofstream frame_log_;
  // The throw-away folder of an autoplay run's fresh store; removed at the end.
  std::string fresh_store_dir_;
  SdlInput* devices_ = nullptr;  // the window's devices, while there is one
};

// Keeps a window that no player drives (a script's, the benchmark's) answering its display: its
// events are read each frame, and closing it ends the run.
class WindowPump : public System {
 public:
  static constexpr SystemSlot kFrameSlot = just_after(SystemSlot::InputDevices);
  explicit WindowPump(Window& window) : window_(window) {}
  void begin_frame(World& world) override { window_.poll_events(world.app(), {}); }

 private:
  Window& window_;
};

bool GameApp::first_frame_shown() {
  if (!options_.first_frame_time) return false;
  auto now = std::chrono::steady_clock::now();
  using ms = std::chrono::duration<double, std::milli>;
  // steady_clock is the system's monotonic clock, which every process reads alike.
  // Fixed to the microsecond: the clock reads millions of milliseconds, which six digits would round.
  std::ostringstream line;
  line << std::fixed << std::setprecision(3) << "first frame " << ms(now - started_).count()
       << " ms after the start, at monotonic " << ms(now.time_since_epoch()).count() << " ms\n";
  out_ << line.str();
  out_.flush();
  return true;
}

int GameApp::run() {
  if (options_.help) {
    out_ << usage_text();
    return 0;
  }
  if (options_.version) {
    out_ << "familydays " << FD_VERSION << "\n";
    return 0;
  }
  DataDirs dirs = data_dirs_for(options_, running_executable());
  assets_dir_ = dirs.assets;
  generated_dir_ = dirs.generated;
  std::error_code ec;
  if (!std::filesystem::is_directory(assets_dir_, ec)) {
    return fail(options_.assets ? 2 : 1, "the assets folder " + assets_dir_ + " does not exist (from " + dirs.source + ")");
  }
  if (!std::filesystem::is_directory(generated_dir_, ec)) {
    return fail(1, "the generated assets folder " + generated_dir_ + " does not exist (from " + dirs.source + ")");
  }
  register_all_types(types_);
  if (Status st = assets_.scan(assets_dir_); !st) return fail(1, st.message());
  // Sounds and pictures are made at build time into a folder of their own, beside the authored assets.
  if (Status st = assets_.scan(generated_dir_); !st) return fail(1, st.message());
  add_ui_assets(assets_);
  register_builtin_meshes(assets_);
  if (options_.check_scenes) {
    Status st = check_all_scenes(types_, assets_, assets_dir_);
    if (!st) return fail(1, st.message());
    out_ << "OK\n";
    return 0;
  }
  if (options_.bake_navigation) return bake_navigation();
  std::string script;
  if (options_.script) {
    if (Status st = read_script(*options_.script, script); !st) return fail(2, st.message());
  }
  if (options_.frame_log) {
    frame_log_.open(*options_.frame_log, std::ios::trunc);
    if (!frame_log_) return fail(2, "cannot write the frame log " + *options_.frame_log);
  }
  if (!options_.script && !options_.headless && !options_.bench_window && !options_.autoplay) return play_windowed();
  if (int status = set_up_world(); status != 0) return status;
  if (options_.monkey) return play_monkey();
  if (options_.autoplay) return play_autoplay_run();
  if (options_.bench_window) return bench_window();
  if (!options_.script) return play_headless();
  if (options_.window) return run_script_windowed(script);
  ConsoleOptions console;
  console.dt = options_.dt;
  console.script_name = *options_.script == "-" ? "stdin" : *options_.script;
  console.assets = &assets_;
  Console runner(*world_, out_, err_, console);
  add_console_commands(runner);
  // Standard input runs as it comes: a pipe may feed a long session, or never end.
  return *options_.script == "-" ? runner.run(in_) : runner.run(script);
}

void GameApp::add_console_commands(Console& runner) {
  add_ui_console_commands(runner);
  add_audio_console_commands(runner);
  add_link_console_commands(runner);
  add_ads_console_commands(runner);
  add_analytics_console_commands(runner);
  add_render_console_commands(runner);
}

// The window every windowed run draws into, with the readout, the render scale and the frame log
// as the command line asks.
int GameApp::open_window(const WindowOptions* base, bool attach) {
  if (!Window::display_available()) {
    return fail(1, "no display to open a window on (make run starts a virtual one; --headless runs without)");
  }
  WindowOptions window_options = base ? *base : WindowOptions{};
  window_options.vsync = window_options.vsync && options_.vsync && !options_.bench_window;
  if (Status st = Window::open(window_options, window_); !st) return fail(1, "cannot open the window: " + st.message());
  if (attach) attach_window();
  return 0;
}

// Hands the open window to the world's renderer, with the readout, the render scale and the frame
// log as the command line asks.
void GameApp::attach_window() {
  Renderer* renderer = world_->system<Renderer>();
  renderer->attach_window(window_.get());
  renderer->set_render_scale(options_.render_scale);
  renderer->show_readout(options_.fps);
  if (frame_log_.is_open()) {
    renderer->meter().set_sink([this](const FrameSample& s) { frame_log_ << frame_log_line(s) << "\n"; });
  }
}

int GameApp::run_script_windowed(const std::string& script) {
  if (int status = open_window(); status != 0) return status;
  world_->add_system<WindowPump>(*window_);
  ConsoleOptions console;
  console.dt = options_.dt;
  console.script_name = *options_.script == "-" ? "stdin" : *options_.script;
  console.assets = &assets_;
  Console runner(*world_, out_, err_, console);
  add_console_commands(runner);
  int status = *options_.script == "-" ? runner.run(in_) : runner.run(script);
  world_->system<Renderer>()->meter().set_sink({});
  world_->system<Renderer>()->attach_window(nullptr);
  return status;
}

// Each level's route in the window, as fast as the frames come (no vsync, no limiter); game time
// advances by --dt a frame, so every run plays the same frames.
int GameApp::bench_window() {
  if (int status = open_window(); status != 0) return status;
  world_->add_system<WindowPump>(*window_);
  Renderer* renderer = world_->system<Renderer>();
  bool measuring = false;
  std::vector<float> frames;
  renderer->meter().set_sink([&](const FrameSample& s) {
    if (frame_log_.is_open()) frame_log_ << frame_log_line(s) << "\n";
    if (measuring) frames.push_back(s.frame_ms);
  });
  int status = 0;
  std::vector<float> all;
  for (int level : *options_.bench_window) {
    BenchRoute route = bench_route(level);
    ConsoleOptions console;
    console.dt = options_.dt;
    console.script_name = "bench route of level " + std::to_string(level);
    console.assets = &assets_;
    Console runner(*world_, out_, err_, console);
    add_console_commands(runner);
    // The way into play is not measured, and not drawn either: only the route's frames are.
    renderer->hold_drawing(true);
    int setup = runner.run(route.setup);
    renderer->hold_drawing(false);
    if (setup != 0) {
      out_ << "level " << level << ": the route did not reach play\n";
      status = 1;
      continue;
    }
    frames.clear();
    measuring = true;
    int st = runner.run(route.measured);
    measuring = false;
    FrameSummary sum = summarise_frames(frames);
    char line[200];
    std::snprintf(line, sizeof line, "level %2d %s: median %6.2f ms  p95 %6.2f ms  %6.1f fps  (%zu frames)%s\n", level,
                  bench_route_drives(level) ? "walk+drive" : "walk      ", sum.median_ms, sum.p95_ms, sum.fps,
                  sum.frames, st != 0 ? "  [route stopped early]" : "");
    out_ << line << std::flush;
    if (st != 0) status = 1;
    all.insert(all.end(), frames.begin(), frames.end());
    if (world_->app().quit_requested()) break;
  }
  FrameSummary sum = summarise_frames(all);
  char line[200];
  std::snprintf(line, sizeof line, "all levels: median %.2f ms  p95 %.2f ms  %.1f fps  (%zu frames; %s, scale %.2f)\n",
                sum.median_ms, sum.p95_ms, sum.fps, sum.frames, renderer->device_name().c_str(),
                double(renderer->render_scale()));
  out_ << line;
  renderer->meter().set_sink({});
  renderer->attach_window(nullptr);
  return status;
}

int GameApp::set_up_world() {
  // A build-time bake leaves the player's data alone, and so does the monkey: without --store it plays
  // on a store in memory.
  const bool baking = options_.bake_navigation.has_value();
  const bool memory_store = baking || (options_.monkey && !options_.store);
  std::string path = memory_store ? std::string(Store::in_memory_path) : options_.store ? *options_.store : default_store_path();
  if (options_.autoplay && !options_.store) {
    // The bot starts from a fresh game, never from the player's own progress.
    std::string pattern = (std::filesystem::temp_directory_path() / "familydays-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return fail(1, "cannot make a folder for the autoplay store in " + pattern);
    fresh_store_dir_ = pattern;
    path = (std::filesystem::path(pattern) / "store.db").string();
  }
  Status st;
  // The store opens before the world: what it has to say goes straight to the error stream. A
  // windowed run has opened it already, for the window's last place and size.
  if (!store_) store_ = Store::open(path, &st, Problems::to_stream(err_));
  if (!store_) return fail(1, "cannot open the store at " + path + ": " + st.message());
  source_ = std::make_unique<JsonSceneSource>(types_, assets_, assets_dir_);
  WorldOptions world_options;
  world_options.seed = options_.seed;
  world_options.store = store_.get();
  world_ = std::make_unique<World>(types_, world_options);
  World* world = world_.get();
  world->problems().set_sink(Problems::to_stream(err_));
  world_->add_system<PhysicsWorld>();
  NavSystemOptions nav{NavBakeSettings::doorways()};
  // The meshes the build baked ship beside the generated assets; a bake run writes them there.
  nav.shipped_dir = baking ? "" : generated_dir_ + "/navmesh";
  if (baking) nav.cache_dir = *options_.bake_navigation;
  world_->add_system<NavSystem>(std::move(nav));
  world_->add_system<AnimSystem>(&assets_);
  auto& audio = world_->add_system<AudioSystem>(assets_);
  // A dropped sound says the same line each time: once is enough.
  audio.set_report([world, &audio](const std::string& line) { world->problems().report_once(&audio, line); });
  UiOptions ui_options{assets_dir_ + "/pictures", assets_dir_ + "/fonts"};
  ui_options.generated_picture_dir = generated_dir_ + "/pictures";
  auto& ui = world_->add_system<UiSystem>(*world_, textures_, std::move(ui_options));
  world_->add_system<TouchControlSystem>();
  // Headless runs have a renderer too: with a display at hand, screenshots draw offscreen.
  RendererOptions render_options;
  render_options.materials_folder = assets_dir_ + "/materials";
  render_options.cheap_shading = options_.cheap_shading;
  auto& renderer = world_->add_system<Renderer>(render_options);
  renderer.set_textures(&textures_);
  renderer.materials().set_error_sink([world](const std::string& line) { world->problems().report(line); });
  renderer.set_overlay(&ui);
  world_->set_scene_source(source_.get());
  LocalAdNetworkOptions ads;
  ads.seed = options_.seed;
  world_->add_system<LocalAdNetwork>(*world_, ads);
  // The analytics events go beside the store, in the player's data directory (or the --store folder).
  FileAnalyticsOptions analytics;
  analytics.path = baking ? "/dev/null"
                 : memory_store ? (std::filesystem::temp_directory_path() / "familydays-monkey-analytics.log").string()
                                : (std::filesystem::path(path).parent_path() / "analytics.log").string();
  analytics.report = [world](const std::string& line) { world->problems().report(line); };
  world_->add_system<FileAnalytics>(std::move(analytics));
  world_->app().set_online(online_at_start(options_.online, options_.headless || options_.script.has_value()));
  world_->app().set_dev_keys(options_.dev);
  world_->app().set_settings(load_settings(*store_));
  world_->add_system<SettingsApplier>();
  // A run without a script shows the game's informational lines; a script's output is its prints,
  // and the bot's is its line per level.
  if (!options_.script && !options_.autoplay && !options_.monkey) world_->log().set_echo([this](const std::string& line) { out_ << line << "\n"; });
  std::string scene = options_.scene ? *options_.scene : kStartScene;
  if (Status loaded = world_->load_scene_now(scene); !loaded) {
    return fail(options_.scene ? 2 : 1, "cannot start in scene \"" + scene + "\": " + loaded.message());
  }
  return 0;
}

// Loads every scene of the assets folder once, so that each walkable one leaves its baked mesh in
// the folder. Meshes of earlier builds are removed first: the folder holds this build's only.
int GameApp::bake_navigation() {
  namespace fs = std::filesystem;
  const fs::path into = *options_.bake_navigation;
  std::error_code ec;
  fs::create_directories(into, ec);
  if (ec) return fail(1, "cannot make the folder " + into.string() + ": " + ec.message());
  for (const fs::directory_entry& e : fs::directory_iterator(into, ec)) {
    if (e.path().extension() == ".bin") fs::remove(e.path(), ec);
  }
  std::vector<std::string> scenes;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(assets_dir_) / "scenes", ec)) {
    if (e.is_regular_file() && e.path().extension() == ".json") scenes.push_back(e.path().stem().string());
  }
  if (ec) return fail(1, "cannot list the scenes of " + assets_dir_ + ": " + ec.message());
  std::sort(scenes.begin(), scenes.end());
  if (int status = set_up_world(); status != 0) return status;
  auto* nav = world_->system<NavSystem>();
  for (const std::string& scene : scenes) {
    if (Status st = world_->load_scene_now(scene); !st) return fail(1, "cannot load scene \"" + scene + "\": " + st.message());
    const NavBakeReport& r = nav->last_bake();
    if (r.source == NavBakeReport::Source::None) continue;
    if (r.source == NavBakeReport::Source::Baked && !r.cache_written) return fail(1, "the navigation of scene \"" + scene + "\" was not written: " + r.cache_note);
    out_ << scene << ": " << r.polygons << " polygons in " << nav->cache().path_of(r.key) << "\n";
  }
  return 0;
}

int GameApp::play_headless() {
  auto frames = uint64_t(std::llround(kHeadlessRunSeconds / options_.dt));
  for (uint64_t i = 0; i < frames && !world_->app().quit_requested(); ++i) {
    world_->frame(options_.dt);
    if (first_frame_shown()) break;
  }
  out_.flush();
  return 0;
}

int GameApp::play_autoplay_run() {
  AutoplayRunOptions run;
  run.screens = options_.screens;
  // One pass over the levels, or the soak's rounds of them.
  auto play = [&](float dt, const AutoplayFrame& frame) {
    if (options_.rounds) return play_autoplay_soak(*world_, *options_.autoplay, *options_.rounds, dt, run, frame, out_);
    return play_autoplay(*world_, *options_.autoplay, dt, run, frame, out_);
  };
  int status = 0;
  if (options_.headless) {
    status = play(options_.dt, [this](float dt) {
      world_->frame(dt);
      return !world_->app().quit_requested();
    });
  } else {
    if (!open_autoplay_window()) return 1;
    // At normal speed: each frame waits for the real time it stands for.
    auto last = std::chrono::steady_clock::now();
    status = play(1.0f / 60.0f, [this, &last](float) {
      auto now = std::chrono::steady_clock::now();
      float real = std::chrono::duration<float>(now - last).count();
      last = now;
      return windowed_frame(real);
    });
    world_->system<Renderer>()->attach_window(nullptr);
    world_.reset();
    window_.reset();
  }
  if (!fresh_store_dir_.empty()) {
    world_.reset();
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(fresh_store_dir_, ec);
  }
  return status;
}

bool GameApp::open_autoplay_window() {
  if (open_window() != 0) return false;
  auto& devices = world_->add_system<SdlInput>(window_->width(), window_->height());
  if (Status st = devices.open_pads(); !st) world_->problems().report(st.message());
  devices_ = &devices;
  return true;
}

// One frame of the game in the window: the platform's events, then the frame and its picture.
bool GameApp::windowed_frame(float dt) {
  window_->poll_events(world_->app(), [&](const NativeEvent& e) {
    if (std::optional<bool> foreground = foreground_change(e)) world_->set_foreground(*foreground);
    devices_->handle(e, world_->input());
  });
  world_->frame(dt);
  return !world_->app().quit_requested();
}

// Every scene of the assets folder (the files directly in scenes/), and the play scene once per level.
int GameApp::play_monkey() {
  MonkeyOptions monkey;
  monkey.wall_seconds = *options_.monkey;
  monkey.seed = options_.seed;
  monkey.dt = options_.dt;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(assets_dir_ + "/scenes", ec))
    if (e.is_regular_file() && e.path().extension() == ".json") monkey.scenes.push_back(e.path().stem().string());
  std::sort(monkey.scenes.begin(), monkey.scenes.end());  // the same visits for the same seed
  monkey.levels = kLevelCount;
  // The monkey's host takes every link the game hands it, as a desktop's browser would; a link the
  // game itself refuses is still reported.
  world_->app().links().set_handler([](const std::string&) { return LinkOutcome::Opened; });
  return run_monkey(*world_, monkey, out_, err_);
}

// The game in a window: the platform's events feed the input each frame, and frames follow real time.
int GameApp::play_windowed() {
  if (!Window::display_available()) {
    return fail(1, "no display to open a window on (make run starts a virtual one; --headless runs without)");
  }
  // Opening the window loads and starts the GL driver, the longest part of a launch; the world and
  // its first scene are made meanwhile on a thread of their own. Neither touches the other's things:
  // nothing in the world draws, or calls the platform, before the window is attached below.
  {
    std::string path = options_.store ? *options_.store : default_store_path();
    Status st;
    store_ = Store::open(path, &st, Problems::to_stream(err_));
    if (!store_) return fail(1, "cannot open the store at " + path + ": " + st.message());
  }
  WindowOptions window_options = window_options_from(*store_, load_settings(*store_));
  int set_up = 1;
  std::thread world_maker([this, &set_up] { set_up = set_up_world(); });
  int opened = open_window(&window_options, false);
  world_maker.join();
  if (set_up != 0) return set_up;
  if (opened != 0) return opened;
  attach_window();
  Renderer* renderer = world_->system<Renderer>();
  auto& devices = world_->add_system<SdlInput>(window_->width(), window_->height());
  // The command line's --no-vsync and --render-scale stand over the player's settings for this run.
  world_->system<SettingsApplier>()->attach(window_.get(), &devices, options_.vsync, options_.render_scale == 0);
  world_->app().links().set_handler([this](const std::string& url) { return desktop_links_.open(url); });
  // The sound device and the game controllers start once the first frame is on screen: opening them
  // (the sound server, ALSA's configuration, the input devices) takes up to a tenth of a second, and
  // the splash's music, started before the device, starts on it. SDL announces the pads already
  // plugged in when its controller subsystem starts.
  bool devices_started = false;
  auto start_devices = [&] {
    devices_started = true;
    if (Status st = devices.open_pads(); !st) world_->problems().report(st.message());
    if (AudioSystem* audio = world_->system<AudioSystem>()) (void)audio->open_device(std::make_unique<MixerOutput>());
  };
  keep_screen_awake(true);

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  // Frames paced to the display; without vsync (or where it does not wait) to the display's rate.
  double rate = options_.max_fps >= 0 ? double(options_.max_fps) : double(window_->refresh_rate());
  if (options_.max_fps < 0 && rate <= 0) rate = 60;
  FrameLimiter limiter(rate, window_->vsync());
  // Unless the command line fixed it, the connection is looked at again every few seconds, so a
  // player who goes online (or loses the network) while playing is seen as such.
  Clock::time_point next_reachability = last + kReachabilityPeriod;
  while (!world_->app().quit_requested()) {
    if (!options_.online && Clock::now() >= next_reachability) {
      world_->app().set_online(internet_reachable());
      next_reachability = Clock::now() + kReachabilityPeriod;
    }
    window_->poll_events(world_->app(), [&](const NativeEvent& e) {
      if (std::optional<bool> foreground = foreground_change(e)) world_->set_foreground(*foreground);
      if (std::optional<bool> focused = focus_change(e)) world_->app().set_focused(*focused);
      devices.handle(e, world_->input());
    });
    Clock::time_point now = Clock::now();
    float real = std::chrono::duration<float>(now - last).count();
    last = now;
    world_->frame(real);  // the renderer draws and shows the frame in step 7
    if (first_frame_shown()) break;
    if (!devices_started) start_devices();
    // A still screen is not shown again, so neither vsync nor the limiter's beat holds it back: it
    // waits a display period (and does not count as a frame that vsync let through).
    double wait = 0;
    if (renderer->presented()) wait = limiter.wait(std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
    else if (rate > 0) wait = 1.0 / rate;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  keep_screen_awake(false);
  save_window_placement(*store_, *window_);
  world_->system<SettingsApplier>()->attach(nullptr, nullptr);
  renderer->meter().set_sink({});
  // The world's renderer holds GPU objects of the window's context: let go of them first.
  renderer->attach_window(nullptr);
  world_.reset();
  window_.reset();
  return 0;
}

}  // namespace


int run_game(const CommandLine& options, std::istream& in, std::ostream& out, std::ostream& err) {
  return GameApp(options, in, out, err).run();
}

}  // namespace fd
