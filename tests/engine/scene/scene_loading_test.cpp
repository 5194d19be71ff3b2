// Scene changes: immediate and background loads, and objects that survive them.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_support.h"

namespace fd::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class SceneLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    register_test_types(registry);
    Tracer::trace = &trace;
    source.scenes["Menu"] = {3, [](World& w) { w.create_object("MenuRoot").add<Tracer>().label = "menu"; }};
    source.scenes["Play"] = {5, [](World& w) {
                               SceneObject& root = w.create_object("PlayRoot");
                               w.create_object("Child", root.id()).add<Tracer>().label = "play";
                             }};
    world.set_scene_source(&source);
  }
  TypeRegistry registry;
  Trace trace;
  FakeSceneSource source;
  World world{registry};
};

TEST_F(SceneLoading, LoadingNowReplacesTheSceneAndRunsCreationCallsBeforeReturning) {
  ASSERT_TRUE(world.load_scene_now("Menu"));
  EXPECT_EQ(world.scene_name(), "Menu");
  EXPECT_EQ(trace.events, (std::vector<std::string>{"menu:create", "menu:enable"}));
  ASSERT_TRUE(world.load_scene_now("Play"));
  EXPECT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(world.get(world.roots()[0])->name(), "PlayRoot");
  EXPECT_EQ(trace.events, (std::vector<std::string>{"menu:create", "menu:enable", "menu:disable", "menu:destroy",
                                                    "play:create", "play:enable"}));
}

TEST_F(SceneLoading, AnImmediateLoadDuringAFrameTakesEffectAtItsEnd) {
  ASSERT_TRUE(world.load_scene_now("Menu"));
  world.find_first<Tracer>()->on_update_once = [](Tracer& t) { t.world().load_scene("Play"); };
  trace.clear();
  world.frame(kDt);
  EXPECT_EQ(world.scene_name(), "Play");
  EXPECT_EQ(trace.events, (std::vector<std::string>{"menu:start", "menu:update", "menu:late", "menu:disable",
                                                    "menu:destroy", "play:create", "play:enable"}));
}

// An operation run from outside a frame (the console's call, a test's button press) that asks for a
// scene goes on with its own component intact: the scene changes once it has returned.
TEST_F(SceneLoading, ALoadAskedForByACallFromOutsideAFrameWaitsUntilTheCallReturns) {
  ASSERT_TRUE(world.load_scene_now("Menu"));
  Tracer* caller = world.find_first<Tracer>();
  trace.clear();
  world.call_outside([&] {
    world.load_scene("Play");
    EXPECT_EQ(world.scene_name(), "Menu");
    caller->label = "still here";  // under the sanitizers, a use after free if the scene had gone
  });
  EXPECT_EQ(world.scene_name(), "Play");
  EXPECT_EQ(trace.events, (std::vector<std::string>{"still here:disable", "still here:destroy", "play:create",
                                                    "play:enable"}));
}

TEST_F(SceneLoading, AnUnknownSceneIsAnErrorAndTheCurrentSceneStays) {
  ASSERT_TRUE(world.load_scene_now("Menu"));
  Status st = world.load_scene_now("Nowhere");
  EXPECT_FALSE(st);
  EXPECT_NE(st.message().find("Nowhere"), std::string::npos);
  EXPECT_EQ(world.scene_name(), "Menu");
  EXPECT_NE(world.find_first<Tracer>(), nullptr);
}

TEST_F(SceneLoading, ABackgroundLoadReportsRisingProgressAndSwitchesOnceDone) {
  ASSERT_TRUE(world.load_scene_now("Menu"));
  LoadOperation op = world.load_scene_async("Play");
  std::vector<float> progress;
  int frames = 0;
  while (!op.done() && frames < 100) {
    EXPECT_EQ(world.scene_name(), "Menu");
    world.frame(kDt);
    progress.push_back(op.progress());
    ++frames;
  }
  // Five shares of work, one per frame; the scene changes at the end of the frame that finished it.
  EXPECT_EQ(frames, 5);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress.front(), 1.0f);
  EXPECT_FLOAT_EQ(op.progress(), 1.0f);
  EXPECT_FALSE(op.failed());
  EXPECT_EQ(world.scene_name(), "Play");
}

TEST_F(SceneLoading, ABackgroundLoadOfAMissingSceneFailsAndKeepsTheScene) {
  ASSERT_TRUE(world.load_scene_now("Menu"));
  LoadOperation op = world.load_scene_async("Nowhere");
  for (int i = 0; i < 5; ++i) world.frame(kDt);
  EXPECT_TRUE(op.done());
  EXPECT_TRUE(op.failed());
  EXPECT_EQ(world.scene_name(), "Menu");
}

TEST_F(SceneLoading, ObjectsKeptAcrossScenesSurviveWithTheirChildrenAndSequences) {
  ASSERT_TRUE(world.load_scene_now("Menu"));
  SceneObject& music = world.create_object("Music");
  SceneObject& child = world.create_object("Inner", music.id());
  Sequencer& s = child.add<Sequencer>();
  s.start_routine(s.EachFrame());
  world.keep_across_scenes(music.id());
  ObjectId music_id = music.id(), child_id = child.id();
  ASSERT_TRUE(world.load_scene_now("Play"));
  ASSERT_NE(world.get(music_id), nullptr);
  ASSERT_NE(world.get(child_id), nullptr);
  EXPECT_EQ(world.roots().size(), 2u);  // the kept root and the new scene's root
  world.frame(kDt);
  world.frame(kDt);
  EXPECT_EQ(s.steps, 2);
}

TEST_F(SceneLoading, HandlesToObjectsOfTheOldSceneResolveToNothing) {
  ASSERT_TRUE(world.load_scene_now("Menu"));
  Tracer* t = world.find_first<Tracer>();
  ObjectId old_object = t->object().id();
  Ref<Tracer> old_ref(t->id());
  ASSERT_TRUE(world.load_scene_now("Play"));
  EXPECT_EQ(world.get(old_object), nullptr);
  EXPECT_EQ(world.get(old_ref), nullptr);
  // The freed slots are reused by the new scene, with a new generation.
  EXPECT_NE(world.find_first<Tracer>(), nullptr);
}

}  // namespace
}  // namespace fd::test
