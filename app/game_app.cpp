#include "app/game_app.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/all_types.h"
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

namespace fd {
namespace {

// The start scene: the splash, which the game opens at launch.
constexpr const char* kStartScene = "Splash";
// How often a windowed run looks at the connection again.
constexpr std::chrono::seconds kReachabilityPeriod{5};

Status read_script(const std::string& name, std::istream& in, std::string& out) {
  std::ostringstream text;
  if (name == "-") {
    text << in.rdbuf();
    out = text.str();
    return Status::ok();
  }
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
      : options_(options), in_(in), out_(out), err_(err) {}
  int run();

 private:
  int fail(int status, const std::string& message) {
    err_ << "familydays: " << message << "\n";
    return status;
  }
  int set_up_world();
  int play_headless();
  int play_windowed();

  const CommandLine& options_;
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  std::string assets_dir_;
  TypeRegistry types_;
  AssetRegistry assets_;
  std::unique_ptr<JsonSceneSource> source_;
  std::unique_ptr<Store> store_;
  LinkOpener desktop_links_;  // outlives the world, which hands it the game's links
  TextureBank textures_;
  // The window outlives the world, whose renderer drew with its context.
  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
};

int GameApp::run() {
  if (options_.help) {
    out_ << usage_text();
    return 0;
  }
  if (options_.version) {
    out_ << "familydays " << FD_VERSION << "\n";
    return 0;
  }
  assets_dir_ = assets_dir_for(options_);
  std::error_code ec;
  if (!std::filesystem::is_directory(assets_dir_, ec)) {
    return fail(options_.assets ? 2 : 1, "the assets folder " + assets_dir_ + " does not exist");
  }
  register_all_types(types_);
  if (Status st = assets_.scan(assets_dir_); !st) return fail(1, st.message());
  // Sounds are synthesised at build time into the build tree, beside whatever assets folder is used.
  if (Status st = assets_.scan(FD_GENERATED_ASSET_DIR); !st) return fail(1, st.message());
  add_ui_assets(assets_);
  register_builtin_meshes(assets_);
  if (options_.check_scenes) {
    Status st = check_all_scenes(types_, assets_, assets_dir_);
    if (!st) return fail(1, st.message());
    out_ << "OK\n";
    return 0;
  }
  std::string script;
  if (options_.script) {
    if (Status st = read_script(*options_.script, in_, script); !st) return fail(2, st.message());
  }
  if (int status = set_up_world(); status != 0) return status;
  if (!options_.script) return options_.headless ? play_headless() : play_windowed();
  ConsoleOptions console;
  console.dt = options_.dt;
  console.script_name = *options_.script == "-" ? "stdin" : *options_.script;
  console.assets = &assets_;
  Console runner(*world_, out_, err_, console);
  add_ui_console_commands(runner);
  add_audio_console_commands(runner);
  add_link_console_commands(runner);
  add_ads_console_commands(runner);
  add_analytics_console_commands(runner);
  add_render_console_commands(runner);
  return runner.run(script);
}

int GameApp::set_up_world() {
  std::string path = options_.store ? *options_.store : default_store_path();
  Status st;
  // The store opens before the world: what it has to say goes straight to the error stream.
  store_ = Store::open(path, &st, Problems::to_stream(err_));
  if (!store_) return fail(1, "cannot open the store at " + path + ": " + st.message());
  source_ = std::make_unique<JsonSceneSource>(types_, assets_, assets_dir_);
  WorldOptions world_options;
  world_options.seed = options_.seed;
  world_options.store = store_.get();
  world_ = std::make_unique<World>(types_, world_options);
  World* world = world_.get();
  world->problems().set_sink(Problems::to_stream(err_));
  world_->add_system<PhysicsWorld>();
  world_->add_system<NavSystem>(NavSystemOptions{NavBakeSettings::doorways()});
  world_->add_system<AnimSystem>(&assets_);
  auto& audio = world_->add_system<AudioSystem>(assets_);
  // A dropped sound says the same line each time: once is enough.
  audio.set_report([world, &audio](const std::string& line) { world->problems().report_once(&audio, line); });
  UiOptions ui_options{assets_dir_ + "/pictures", assets_dir_ + "/fonts"};
  ui_options.generated_picture_dir = std::string(FD_GENERATED_ASSET_DIR) + "/pictures";
  auto& ui = world_->add_system<UiSystem>(*world_, textures_, std::move(ui_options));
  world_->add_system<TouchControlSystem>();
  // Headless runs have a renderer too: with a display at hand, screenshots draw offscreen.
  RendererOptions render_options;
  render_options.materials_folder = assets_dir_ + "/materials";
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
  analytics.path = (std::filesystem::path(path).parent_path() / "analytics.log").string();
  analytics.report = [world](const std::string& line) { world->problems().report(line); };
  world_->add_system<FileAnalytics>(std::move(analytics));
  world_->app().set_online(online_at_start(options_.online, options_.headless || options_.script.has_value()));
  world_->app().set_dev_keys(options_.dev);
  // A run without a script shows the game's informational lines; a script's output is its prints.
  if (!options_.script) world_->log().set_echo([this](const std::string& line) { out_ << line << "\n"; });
  std::string scene = options_.scene ? *options_.scene : kStartScene;
  if (Status loaded = world_->load_scene_now(scene); !loaded) {
    return fail(options_.scene ? 2 : 1, "cannot start in scene \"" + scene + "\": " + loaded.message());
  }
  return 0;
}

int GameApp::play_headless() {
  auto frames = uint64_t(std::llround(kHeadlessRunSeconds / options_.dt));
  for (uint64_t i = 0; i < frames && !world_->app().quit_requested(); ++i) world_->frame(options_.dt);
  out_.flush();
  return 0;
}

// The game in a window: the platform's events feed the input each frame, and frames follow real time.
int GameApp::play_windowed() {
  if (!Window::display_available()) {
    return fail(1, "no display to open a window on (make run starts a virtual one; --headless runs without)");
  }
  if (Status st = Window::open(WindowOptions{}, window_); !st) return fail(1, "cannot open the window: " + st.message());
  Renderer* renderer = world_->system<Renderer>();
  renderer->attach_window(window_.get());
  auto& devices = world_->add_system<SdlInput>(window_->width(), window_->height());
  if (Status st = devices.open_pads(); !st) world_->problems().report(st.message());
  if (AudioSystem* audio = world_->system<AudioSystem>()) (void)audio->open_device(std::make_unique<MixerOutput>());
  world_->app().links().set_handler([this](const std::string& url) { return desktop_links_.open(url); });
  keep_screen_awake(true);

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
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
  }
  keep_screen_awake(false);
  // The world's renderer holds GPU objects of the window's context: let go of them first.
  renderer->attach_window(nullptr);
  world_.reset();
  window_.reset();
  return 0;
}

}  // namespace

std::string assets_dir_for(const CommandLine& options) {
  if (options.assets) return *options.assets;
  if (const char* env = std::getenv("FAMILYDAYS_ASSETS"); env && *env) return env;
  return FD_DEFAULT_ASSET_DIR;
}

int run_game(const CommandLine& options, std::istream& in, std::ostream& out, std::ostream& err) {
  return GameApp(options, in, out, err).run();
}

}  // namespace fd
