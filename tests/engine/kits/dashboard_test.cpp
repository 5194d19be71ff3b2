// The driving dashboard: its buttons drive the car while touches hold them, its label and gauge
// show the car's speed, and held buttons ask nothing once the dashboard is off screen or off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "tests/engine/kits/kits_test_support.h"

namespace fd::test {
namespace {

// A car on the floor, and a 1920 x 1080 dashboard canvas (a canvas unit is a pixel) with the driving
// buttons in the bottom corners, a speed label and a gauge.
struct DashboardScene {
  KitsWorld w;
  SceneObject* car;
  SceneObject* canvas;
  Dashboard* dashboard;
  SceneObject *accelerate, *brake, *left, *right;
  Label* label;
  Image* gauge;

  DashboardScene() {
    w.floor();
    ComponentId controller;
    // The setup callback is where the controller's id is picked up, since the dashboard refers to
    // the car by that component id and not by a pointer.
    car = &w.car({}, 0, [&](CarController& c, RigidBody&) { controller = c.id(); });
    canvas = &w.world->create_object("Dashboard");
    canvas->add<Canvas>();
    // Rectangles are x, y, width and height from the canvas's top left: 1700 + 200 leaves 20
    // pixels to the right edge of 1920, and 860 + 200 leaves 20 to the bottom of 1080.
    accelerate = &button("Accelerate", {1700, 860, 200, 200});
    brake = &button("Brake", {1480, 860, 200, 200});
    left = &button("Left", {20, 860, 200, 200});
    right = &button("Right", {240, 860, 200, 200});
    label = &element("Speed", {860, 900, 200, 100}).add<Label>();
    gauge = &element("Gauge", {860, 700, 200, 200}).add<Image>();
    gauge->fill_method = "radial";
    dashboard = &canvas->add<Dashboard>();
    dashboard->car = controller;
    dashboard->accelerate_button = accelerate->id();
    dashboard->brake_button = brake->id();
    dashboard->left_button = left->id();
    dashboard->right_button = right->id();
    dashboard->speed_label = label->id();
    dashboard->speed_gauge = gauge->id();
  }

  // With both anchors and the pivot at zero, the position is the element's own corner in canvas
  // units, so `at` can be read as plain screen pixels.
  SceneObject& element(const std::string& name, RectF at) {
    SceneObject& o = w.world->create_object(name, canvas->id());
    UiRect& r = o.add<UiRect>();
    r.anchor_min = r.anchor_max = r.pivot = {0, 0, 0};
    r.position = {at.x, at.y, 0};
    r.size = {at.w, at.h, 0};
    return o;
  }
  SceneObject& button(const std::string& name, RectF at) {
    SceneObject& o = element(name, at);
    o.add<Image>();
    o.add<Button>();
    return o;
  }

  // Presses the middle of the control wherever the layout put it. The touch stays down until
  // let_go gets the same number, and a control without a screen rectangle fails the test but only
  // leaves this helper.
  void hold(const SceneObject& control, int touch) {
    std::optional<RectF> r = w.ui->screen_rect(control.id());
    ASSERT_TRUE(r) << control.name() << " is on screen";
    w.world->input().touch_down(touch, r->centre_x(), r->centre_y());
  }
  // Lifts the finger where it last was, so the release adds no movement of its own.
  void let_go(int touch) {
    const Touch* t = w.world->input().touch(touch);
    ASSERT_NE(t, nullptr);
    w.world->input().touch_up(touch, t->x, t->y);
  }
  // Signed km/h, negative in reverse: 10 m/s forwards gives 36.
  float speed() const { return car->get<CarController>()->forward_speed() * 3.6f; }
  // The label and the gauge show the speed of this very moment, without its sign.
  void expect_shows_speed(const char* when) const {
    // The sign goes before rounding, so -19.8 reads "20". The gauge is full at 120 km/h, which
    // makes 36 km/h a fill of 0.3.
    EXPECT_EQ(label->text, std::to_string(int(std::lround(std::fabs(speed()))))) << when;
    EXPECT_NEAR(gauge->fill_amount, std::fabs(speed()) / 120.0f, 1e-5f) << when;
  }
};

TEST(KitDashboard, ItsPedalsDriveTheCarForwardsAndBackAndItShowsTheSpeedWithoutItsSign) {
  DashboardScene s;
  s.w.seconds(1);
  s.expect_shows_speed("standing");
  EXPECT_EQ(s.label->text, "0");

  s.hold(*s.accelerate, 0);
  s.w.seconds(3);
  EXPECT_NEAR(s.speed(), 36.0f, 2.0f);
  EXPECT_GT(s.car->position().z, 12.0f);
  s.expect_shows_speed("accelerating");

  s.let_go(0);
  s.w.seconds(0.1f);
  s.hold(*s.brake, 0);
  // Braking from 36 km/h takes under two seconds and reaching 20 backwards about as long again, so
  // six seconds end at the steady reversing speed.
  s.w.seconds(6);
  EXPECT_NEAR(s.speed(), -20.0f, 0.5f) << "braked to a stop, then reversing";
  s.expect_shows_speed("reversing");
  EXPECT_EQ(s.label->text, "20");
}

TEST(KitDashboard, ItsSteeringButtonsTurnTheCar) {
  struct Case {
    const char* what;
    bool left;
    float sign;  // of the heading's change
  } cases[] = {{"left", true, -1}, {"right", false, 1}};
  for (const Case& c : cases) {
    DashboardScene s;
    s.w.seconds(0.5f);
    s.hold(*s.accelerate, 0);
    s.w.seconds(2);
    float before = s.car->heading();
    // A second finger steers while touch 0 keeps the accelerator down.
    s.hold(c.left ? *s.left : *s.right, 1);
    s.w.seconds(1);
    // Multiplying by the sign lets one check serve both sides: a left turn of -40 degrees counts
    // as 40.
    EXPECT_GT((s.car->heading() - before) * c.sign, 30.0f) << c.what;
  }
}

TEST(KitDashboard, AHeldButtonAsksNothingOnceTheDashboardIsOffScreenOrOff) {
  struct Case {
    const char* what;
    void (*off)(DashboardScene&);
  } cases[] = {
      {"canvas disabled", [](DashboardScene& s) { s.canvas->get<Canvas>()->set_enabled(false); }},
      {"canvas object made inactive", [](DashboardScene& s) { s.canvas->set_active(false); }},
      {"dashboard disabled", [](DashboardScene& s) { s.dashboard->set_enabled(false); }},
  };
  for (const Case& c : cases) {
    DashboardScene s;
    s.w.seconds(0.5f);
    s.hold(*s.accelerate, 0);
    s.w.seconds(1);
    float driving = s.speed();
    // Without real speed here the last check would prove nothing, as a car that never moved would
    // pass it too.
    ASSERT_GT(driving, 8.0f) << c.what;
    c.off(s);
    s.w.seconds(1);
    // Another second of throttle would add about 12 km/h, far beyond this margin; coasting or
    // slowing down both pass.
    EXPECT_LT(s.speed(), driving + 0.5f) << c.what << ": the finger still holds the button, but it drives no more";
  }
}

}  // namespace
}  // namespace fd::test
