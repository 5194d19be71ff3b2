#include "tests/engine/store/memory_store.h"
#include "tests/game/core/level_flow_world.h"

#include <stdlib.h>

#include "app/all_types.h"
#include "engine/audio/sound_player.h"
#include "engine/kits/car_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/console/target_resolver.h"
#include "engine/store/store.h"
#include "engine/ui/canvas_group.h"
#include "game/core/level_rules.h"
#include "game/core/stored_keys.h"
#include "game/services/ad_manager.h"
#include "game/services/ads_units.h"
#include "game/cutscenes/chat_box.h"
#include "game/cutscenes/cut_scene_manager.h"
#include "game/cutscenes/eye_cut_scene.h"
#include "game/player/car_player.h"
#include "game/player/in_app_purchase.h"
#include "tests/engine/audio/audio_test_support.h"

namespace fd::level_flow_test {

void LevelFlow::SetUp() {
  register_all_types(types_);
  InAppPurchase::ID = 0;  // the selected player index outlives scenes, so each test starts afresh
  GameManager::Run = true;  // the play scene must clear it

  char pattern[] = "/tmp/fd_levelflow_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  sounds_ = pattern;
  for (const char* clip : {"typing", "buy"}) test::write_wav(sounds_ / (std::string(clip) + ".wav"), 0.05);

  source_ = std::make_unique<LevelFlowSource>(types_, assets_);
  world_ = std::make_unique<World>(types_, test::with_memory_store());
  // The fixture has no animation, touch or physics systems, which its family and HUD would report;
  // the tests that look for a problem read them back.
  world_->problems().set_sink({});
  world_->set_scene_source(source_.get());
  audio_ = &world_->add_system<AudioSystem>(sounds_.string());
  audio_->set_report([](const std::string&) {});
  FileAnalyticsOptions analytics;
  analytics.path = (sounds_ / "analytics.log").string();
  analytics_ = &world_->add_system<FileAnalytics>(analytics);
  // The ad controller, as the first scene makes it, on a network that fills everything at once.
  AdsUnits::use_configured_ids();
  AdManager::instance = nullptr;
  ads_ = &world_->add_system<test::FakeAdSdk>();
  ads_->auto_answer = true;
  world_->app().set_online(true);
  world_->create_object("AdServices").add<AdManager>();
  frames(2);  // its start-up, then the requests of the finished initialisation
  ASSERT_TRUE(ads_->banner_exists("small"));
  ads_->calls.clear();
}

void LevelFlow::TearDown() {
  world_.reset();
  AdManager::instance = nullptr;
  std::filesystem::remove_all(sounds_);
}

void LevelFlow::open_level(int level) {
  ASSERT_TRUE(store().set(keys::Level, level));
  Status st = world_->load_scene_now("levelflow_main");
  ASSERT_TRUE(st) << st.message();
  gm_ = world_->find_first<GameManager>(true);
  ASSERT_NE(gm_, nullptr);
  // The other parts' components, as the real scene will carry them.
  auto add_off = [](SceneObject& o, auto tag) {
    using T = decltype(tag);
    o.add<T>().set_enabled(false);
  };
  for (const char* member : {"/Family/Father", "/Family/Mother", "/Family/Son", "/Family/Daughter"}) {
    SceneObject& m = at(member);
    add_off(m, PlayerInputControllerC{});
    add_off(m, PlayerMove{});
    add_off(m, PlayerAnimationC{});
    add_off(m, CatchUs{});
    at(std::string(member) + "/Body").add<MeshRenderer>();
  }
  at("/Cat").add<MeshRenderer>();
  at("/MainCamera").add<RPGCamera>();
  at("/HUD/Map").add<FakeMapController>();
  SceneObject& car = at("/Car");
  add_off(car, CarController{});
  SceneObject& seat = world_->create_object("SitPlayer", car.id());
  seat.set_active(false);
  car.add<CarPlayer>().SitPlayer = seat.id();
  attach_cut_scenes();
  frames(1);  // the first frame: the level controller's start-up
}

void LevelFlow::attach_cut_scenes() {
  // One shot of 2 s for every level, gliding forward; its end hands over to the tutorial panel in
  // level 0 and to the instruction panel elsewhere.
  SceneObject& shot_camera = world_->create_object("ShotCamera");
  shot_camera.set_active(false);
  SceneObject& shot_target = world_->create_object("ShotTarget");
  shot_target.set_position({0, 0, 20});
  SceneObject& tutorial = world_->create_object("TutorialPanel");
  tutorial.set_active(false);
  gm_->TutorialPanel = tutorial.id();
  auto& cuts = at("/GameManager").add<CutSceneManager>();
  cuts.set_enabled(false);
  CameraClass shot;
  shot.Camera = shot_camera.id();
  shot.Target = shot_target.id();
  shot.StartingScene = true;
  shot.SceneTime = 2;
  shot.Forward = true;
  shot.forwardSpeed = 1;
  // Each level gets its own copy of the shot's values, so slowing level 3's forwardSpeed leaves
  // the others alone. The copies still refer to the same ShotCamera and ShotTarget objects.
  cuts.CamNo.assign(size_t(kLevelCount), CameraNumber{{shot}});
  // The level 9 dialogue box: a talk of two lines with the son.
  SceneObject& references = at("/References");
  SceneObject& box = world_->create_object("DialogBox", references.id());
  box.set_active(false);
  SceneObject& next = world_->create_object("Next", box.id());
  SceneObject& close = world_->create_object("Close", box.id());
  SceneObject& text = world_->create_object("Text", box.id());
  auto& chat = references.add<ChatBox>();
  chat.set_enabled(false);
  chat.DialogBox = box.id();
  chat.NextBtn = next.id();
  chat.D_OffBtn = close.id();
  chat.Dialogtext = text.add<Label>().id();
  chat.Lvl_Num.resize(size_t(kLevelCount));
  // The outer braces list talks and the inner ones a talk's lines. Other levels keep an empty list
  // until a test fills it.
  chat.Lvl_Num[9].talk = {LevelTalk{{Dialogues{.chat = "Ready, son?"}, Dialogues{.chat = "Ready!"}}}};
  at("/EyeCutScene").add<EyeCutScene>();
}

void LevelFlow::frames(int n) {
  for (int i = 0; i < n; ++i) world_->frame(kFrame);
}

// Adding 0.999 before truncating rounds up: 0.04 s is 2.4 frames and runs 3, while 1 s stays at
// 60.
void LevelFlow::seconds(float s) { frames(int(s / kFrame + 0.999f)); }

SceneObject& LevelFlow::at(std::string_view path) const {
  TargetResult r = TargetResolver(*world_).resolve(path);
  EXPECT_TRUE(r.found()) << path;
  // A reference must be returned, so a failed lookup ends the whole test program after the path is
  // reported.
  if (!r.found()) std::abort();
  return *r.object;
}

SceneObject& LevelFlow::at(ObjectRef ref) const {
  SceneObject* o = world_->get(ref);
  EXPECT_NE(o, nullptr) << "a reference names no object";
  if (!o) std::abort();
  return *o;
}

bool LevelFlow::active(ObjectRef ref) const {
  SceneObject* o = world_->get(ref);
  return o && o->active_in_hierarchy();
}

std::string LevelFlow::label_text(Ref<Label> ref) const {
  Label* l = world_->get(ref);
  return l ? l->text : "<no label>";
}

float LevelFlow::alpha(Ref<Image> ref) const {
  Image* i = world_->get(ref);
  CanvasGroup* g = i ? i->object().get<CanvasGroup>() : nullptr;
  // The fade is read from the CanvasGroup beside the image. -1 lies outside the alpha range, so a
  // missing image or group fails checks such as alpha > 0.99.
  return g ? g->alpha : -1;
}

int LevelFlow::played(std::string_view clip) const {
  int n = 0;
  // The source check leaves out other players of the same clip, such as a typed text's own
  // "typing" clicks.
  for (const PlayedSound& s : audio_->played()) n += s.clip == clip && s.source == "/GameManager";
  return n;
}

}  // namespace fd::level_flow_test
