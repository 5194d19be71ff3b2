#include "engine/autoplay/autoplay_bot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/autoplay/autoplay.h"
#include "engine/autoplay/goal_marker.h"
#include "engine/kits/kits.h"
#include "engine/kits/minimap_controller.h"
#include "engine/nav/nav.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/render/camera.h"
#include "engine/render/destination_marker.h"
#include "engine/render/render.h"
#include "engine/scene/world.h"
#include "engine/services/ad_page.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Walks its object as the game's walking member does: the stick in the frame of the camera on
// screen, 3 m/s, and "Mouse X" turns the camera (5 degrees per frame at full turn). It stays out of
// the box `wall`, as a solid wall would keep it out, and counts the frames it spent pressing into it.
class StickWalker : public Component {
 public:
  ObjectRef camera;
  float min_x = 0, max_x = 0, min_z = 0, max_z = 0;  // the wall, in x and z
  int frames_against_wall = 0;
  float camera_turned = 0;  // degrees, summed over the run

  void update() override {
    const InputState& in = world().input();
    SceneObject* cam = world().get(camera);
    if (!cam) return;
    const float turn = in.axis("Mouse X") * 5;
    camera_turned += std::fabs(turn);
    cam->set_rotation(Quat::from_heading(turn) * cam->rotation());
    Vec3 f = cam->forward();
    f.y = 0;
    f = f / length(f);
    const Vec3 r{f.z, 0, -f.x};
    const Vec3 step = (f * in.axis("Vertical") + r * in.axis("Horizontal")) * (3 * world().time().delta);
    const Vec3 next = object().position() + step;
    if (next.x > min_x && next.x < max_x && next.z > min_z && next.z < max_z) {
      ++frames_against_wall;
      return;
    }
    object().set_position(next);
  }
  static void describe(TypeBuilder<StickWalker>& t) { t.field("camera", &StickWalker::camera); }
};

// A 20 m floor with a wall across its middle (x -3..3, z -1..1), a member at z -5 walked by the stick,
// the camera on screen turned `camera_heading` degrees, the minimap following the member, and a
// canvas for controls.
struct BotScene {
  TypeRegistry registry;
  TextureBank textures;
  std::unique_ptr<World> world;
  UiSystem* ui = nullptr;
  SceneObject* member = nullptr;
  SceneObject* camera = nullptr;
  SceneObject* canvas = nullptr;
  StickWalker* walker = nullptr;

  explicit BotScene(float camera_heading = 0) {
    register_render_types(registry);
    register_ui_types(registry);
    register_nav_types(registry);
    register_kits_types(registry);
    register_autoplay_types(registry);
    register_service_types(registry);
    registry.add<StickWalker>("StickWalker");
    registry.add<Receiver>("Receiver");
    world = std::make_unique<World>(registry);
    world->add_system<NavSystem>(NavSystemOptions{NavBakeSettings{}, ""});
    UiOptions options;
    options.screen_width = 1920;
    options.screen_height = 1080;
    ui = &world->add_system<UiSystem>(*world, textures, options);
    world->begin_construction();
    box("Floor", {0, -0.5f, 0}, {20, 1, 20}, "walkable");
    box("Wall", {0, 1, 0}, {6, 2, 2}, "obstacle");
    camera = &world->create_object("Camera");
    camera->add<Camera>();
    camera->set_rotation(Quat::from_heading(camera_heading));
    member = &world->create_object("Member");
    member->set_position({0, 0, -5});
    walker = &member->add<StickWalker>();
    walker->camera = camera->id();
    walker->min_x = -3, walker->max_x = 3, walker->min_z = -1, walker->max_z = 1;
    canvas = &world->create_object("Canvas");
    canvas->add<Canvas>();
    canvas->add<MinimapController>().target = member->id();
    world->end_construction();
    (void)world->system<NavSystem>()->bake(*world);
  }

  void box(const char* name, Vec3 centre, Vec3 size, const char* area) {
    SceneObject& o = world->create_object(name);
    o.set_position(centre);
    NavSurface& s = o.add<NavSurface>();
    s.size = size;
    s.area = area;
  }
  SceneObject& lit_marker(const char* name, Vec3 at) {
    SceneObject& o = world->create_object(name);
    o.set_position(at);
    o.add<DestinationMarker>();
    return o;
  }
  // A 200 x 100 button at (x, y) on the canvas that records its clicks, marked for the bot.
  Receiver& marked_button(const char* name, float x, float y, GoalMarker** marker_out = nullptr) {
    SceneObject& b = world->create_object(name, canvas->id());
    UiRect& r = b.add<UiRect>();
    r.anchor_min = r.anchor_max = r.pivot = {0, 0, 0};
    r.position = {x, y, 0};
    r.size = {200, 100, 0};
    b.add<Image>();
    Button& button = b.add<Button>();
    Receiver& receiver = b.add<Receiver>();
    button.on_click.push_back({b.id(), "Receiver", "Poke", ""});
    GoalMarker& m = b.add<GoalMarker>();
    m.kind = "tap";
    if (marker_out) *marker_out = &m;
    return receiver;
  }
  // Steps bot and world together until `done` or `seconds` of game time; returns the seconds taken.
  template <class Done>
  float play(AutoplayBot& bot, float seconds, Done done) {
    float t = 0;
    for (; t < seconds && !done(); t += kDt) {
      bot.step(kDt);
      world->frame(kDt);
    }
    return t;
  }
};

float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(AutoplayBot, WalksRoundAWallToTheLitMarkerWhicheverWayTheCameraFaces) {
  for (float heading : {0.0f, 90.0f, 180.0f, -135.0f}) {
    BotScene s(heading);
    SceneObject& goal = s.lit_marker("Goal", {0, 0, 5});
    AutoplayBot bot(*s.world);
    const float took = s.play(bot, 30, [&] { return flat(s.member->position(), goal.position()) < 0.5f; });
    EXPECT_LT(flat(s.member->position(), goal.position()), 0.5f) << "camera heading " << heading;
    // The way round the wall is about 11 m at 3 m/s; pressing into the wall would take far longer.
    EXPECT_LT(took, 6.0f) << "camera heading " << heading;
    EXPECT_LT(s.walker->frames_against_wall, 20) << "camera heading " << heading;
    EXPECT_FALSE(bot.stuck());
  }
}

TEST(AutoplayBot, TurnsTheCameraTowardsTheWayWithoutSpinning) {
  BotScene s(180);  // the camera looks away from the goal, which lies behind the wall
  SceneObject& goal = s.lit_marker("Goal", {0, 0, 5});
  AutoplayBot bot(*s.world);
  s.play(bot, 10, [&] { return flat(s.member->position(), goal.position()) < 0.5f; });
  ASSERT_LT(flat(s.member->position(), goal.position()), 0.5f);
  // Round the wall the camera swings about half a turn, to look the way the member walks; it never
  // goes round and round.
  EXPECT_GT(s.walker->camera_turned, 90.0f);
  EXPECT_LT(s.walker->camera_turned, 360.0f);
  EXPECT_GT(s.camera->forward().z, 0.0f) << "it ends up looking towards the goal";
}

TEST(AutoplayBot, TakesTheNearestLitMarkerFirstAndIgnoresUnlitOnes) {
  BotScene s;
  SceneObject& near = s.lit_marker("Near", {-6, 0, -5});
  SceneObject& unlit = s.lit_marker("Unlit", {-7, 0, -6});
  unlit.get<DestinationMarker>()->set_enabled(false);
  SceneObject& far = s.lit_marker("Far", {6, 0, 6});
  AutoplayBot bot(*s.world);
  s.play(bot, 10, [&] { return flat(s.member->position(), near.position()) < 0.5f; });
  EXPECT_LT(flat(s.member->position(), near.position()), 0.5f);
  // Reached, the near marker goes out as a task point does; the bot heads for the far one.
  near.set_active(false);
  s.play(bot, 15, [&] { return flat(s.member->position(), far.position()) < 0.5f; });
  EXPECT_LT(flat(s.member->position(), far.position()), 0.5f);
}

TEST(AutoplayBot, PressesAMarkedControlOnceAfterReadingItAndStandsStillMeanwhile) {
  BotScene s;
  s.lit_marker("Goal", {0, 0, 5});
  Receiver& ok = s.marked_button("Ok", 800, 500);
  AutoplayBot bot(*s.world);
  const Vec3 start = s.member->position();
  const float took = s.play(bot, 3, [&] { return !ok.calls.empty(); });
  ASSERT_EQ(ok.calls.size(), 1u);
  EXPECT_GE(took, AutoplayOptions{}.reaction);
  EXPECT_EQ(flat(s.member->position(), start), 0.0f) << "the member stood while the panel was read";
  // Pressed again only after it has been on screen for the reaction time again.
  s.play(bot, AutoplayOptions{}.reaction * 0.5f, [] { return false; });
  EXPECT_EQ(ok.calls.size(), 1u);
}

TEST(AutoplayBot, LeavesControlsAloneThatAreHiddenOrCovered) {
  BotScene s;
  Receiver& hidden = s.marked_button("Hidden", 100, 100);
  hidden.object().set_active(false);
  Receiver& covered = s.marked_button("Covered", 800, 500);
  // A plain panel over the second one takes its touches.
  SceneObject& cover = s.world->create_object("Cover", s.canvas->id());
  UiRect& r = cover.add<UiRect>();
  r.anchor_min = r.anchor_max = r.pivot = {0, 0, 0};
  r.position = {700, 400, 0};
  r.size = {500, 400, 0};
  cover.add<Image>();
  AutoplayBot bot(*s.world);
  s.play(bot, 3, [] { return false; });
  EXPECT_TRUE(hidden.calls.empty());
  EXPECT_TRUE(covered.calls.empty());
}

TEST(AutoplayBot, PressesADoorButtonOnlyWhenTheWayIsBlocked) {
  BotScene s;
  GoalMarker* door_marker = nullptr;
  Receiver& door = s.marked_button("Door", 800, 500, &door_marker);
  door_marker->whenBlocked = true;
  SceneObject& goal = s.lit_marker("Goal", {-8, 0, -5});  // in the open, the wall not in the way
  AutoplayBot bot(*s.world);
  s.play(bot, 6, [&] { return flat(s.member->position(), goal.position()) < 0.5f; });
  EXPECT_LT(flat(s.member->position(), goal.position()), 0.5f) << "walked on past the door button";
  EXPECT_TRUE(door.calls.empty());
}

// The get-in button shows while the member stands at the boarding place, and is left alone while a
// beacon shows the way elsewhere; the boarding place's own beacon (marked as a board goal) is no
// such guidance: the bot walks to it and gets in there.
TEST(AutoplayBot, GetsInAtALitBoardingPlaceButNotWhileABeaconLeadsElsewhere) {
  for (bool board : {true, false}) {
    BotScene s;
    SceneObject& place = s.lit_marker("BoardingPlace", {-6, 0, -5});
    if (board) place.add<GoalMarker>().kind = "board";
    GoalMarker* get_in_marker = nullptr;
    Receiver& get_in = s.marked_button("GetIn", 800, 500, &get_in_marker);
    get_in_marker->unlessGuided = true;
    AutoplayBot bot(*s.world);
    s.play(bot, 8, [&] {
      get_in.object().set_active(flat(s.member->position(), place.position()) < 1.5f);
      return !get_in.calls.empty();
    });
    EXPECT_LT(flat(s.member->position(), place.position()), 1.5f) << "walked to the lit place (board " << board << ")";
    EXPECT_EQ(get_in.calls.size(), board ? 1u : 0u) << "board " << board;
  }
}

// A full-screen ad over the screen: the controls beneath are out of reach, and its close button
// shows only after a countdown; the bot waits for it and closes the ad.
TEST(AutoplayBot, ClosesAFullScreenAdByItsCloseButtonOnceItShows) {
  BotScene s;
  Receiver& beneath = s.marked_button("Ok", 800, 500);
  SceneObject& page = s.world->create_object("Interstitial", s.canvas->id());
  page.add<UiRect>().fill_parent();
  page.add<Image>();
  page.add<AdPage>();
  SceneObject& close = s.world->create_object("Close", page.id());
  UiRect& r = close.add<UiRect>();
  r.anchor_min = r.anchor_max = r.pivot = {0, 0, 0};
  r.position = {1700, 900, 0};
  r.size = {110, 110, 0};
  close.add<Image>();
  Receiver& closed = close.add<Receiver>();
  close.add<Button>().on_click.push_back({close.id(), "Receiver", "Poke", ""});
  close.set_active(false);  // the countdown runs
  AutoplayBot bot(*s.world);
  s.play(bot, 2, [] { return false; });
  EXPECT_TRUE(closed.calls.empty());
  close.set_active(true);
  s.play(bot, 2, [&] { return !closed.calls.empty(); });
  EXPECT_EQ(closed.calls.size(), 1u);
  EXPECT_TRUE(beneath.calls.empty()) << "a control under the ad was pressed";
}

TEST(AutoplayBot, SaysItIsStuckWhenItGetsNoNearerForTheWatchdogsTime) {
  BotScene s;
  // A goal on an island: no way there, so the member gets no nearer after the first steps.
  s.box("Island", {40, -0.5f, 0}, {4, 1, 4}, "walkable");
  s.lit_marker("Island goal", {40, 0, 0});
  AutoplayOptions options;
  options.stuck_after = 5;
  AutoplayBot bot(*s.world, options);
  const float took = s.play(bot, 30, [&] { return bot.stuck(); });
  EXPECT_TRUE(bot.stuck());
  EXPECT_LT(took, 20.0f);
  EXPECT_NE(bot.situation().find("/Island goal"), std::string::npos) << bot.situation();
}

// A near goal is walked to; one that runs off (a runner of the catch game) is chased at a sprint,
// however near, since at a walk it would never be caught.
TEST(AutoplayBot, SprintsAfterANearGoalOnlyWhileItRunsOff) {
  for (float runs : {0.0f, 2.0f}) {  // m/s westwards
    BotScene s;
    SceneObject& goal = s.lit_marker("Runner", {-4, 0, -5});
    AutoplayBot bot(*s.world);
    int sprinting = 0;
    s.play(bot, 1.5f, [&] {
      goal.set_position(goal.position() + Vec3{-runs * kDt, 0, 0});
      if (s.world->input().button("Sprint")) ++sprinting;
      return false;
    });
    if (runs == 0) {
      EXPECT_EQ(sprinting, 0) << "a goal 4 m off that stands still";
    } else {
      EXPECT_GT(sprinting, 60) << "a goal running off at " << runs << " m/s";
    }
    EXPECT_LT(flat(s.member->position(), goal.position()), 4.0f) << "it walks towards the goal either way";
  }
}

TEST(AutoplayBot, ReleasesEverythingItHeldWhenToldTo) {
  BotScene s;
  s.lit_marker("Goal", {6, 0, 6});
  AutoplayBot bot(*s.world);
  s.play(bot, 0.5f, [] { return false; });
  EXPECT_NE(s.world->input().axis("Vertical"), 0.0f);
  bot.release();
  s.world->frame(kDt);
  EXPECT_EQ(s.world->input().axis("Vertical"), 0.0f);
  EXPECT_EQ(s.world->input().axis("Horizontal"), 0.0f);
  EXPECT_EQ(s.world->input().axis("Mouse X"), 0.0f);
}

TEST(GoalMarker, ReadsItsKindAndReportsAnUnknownOne) {
  struct Case {
    const char* name;
    bool known;
    GoalKind kind;
  } cases[] = {{"walk", true, GoalKind::Walk}, {"board", true, GoalKind::Board}, {"drive", true, GoalKind::Drive}, {"tap", true, GoalKind::Tap},
               {"jump", true, GoalKind::Jump}, {"Tap", false, GoalKind::Walk}, {"", false, GoalKind::Walk}};
  for (const Case& c : cases) {
    GoalKind kind = GoalKind::Drive;
    EXPECT_EQ(parse_goal_kind(c.name, kind), c.known) << c.name;
    if (c.known) {
      EXPECT_EQ(kind, c.kind) << c.name;
    }
  }
  TypeRegistry registry;
  register_autoplay_types(registry);
  World world(registry);
  world.begin_construction();
  SceneObject& o = world.create_object("Hint");
  o.add<GoalMarker>().kind = "teleport";
  world.end_construction();
  EXPECT_GT(world.problems().count(), 0u);
  const GoalMarker* marker = o.get<GoalMarker>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->goal_kind(), GoalKind::Walk);
}

}  // namespace
}  // namespace fd::test
