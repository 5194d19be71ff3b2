// Clips that move the interface: offsets and scales of a UiRect and the alpha of a CanvasGroup,
// bound by part name like the transform tracks, relative to the element's values when bound, and
// laid out by the same frame's render step.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/anim_system.h"
#include "engine/anim/anim.h"
#include "engine/anim/clip_animation.h"
#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

constexpr float kStep = 0.05f;

// Linear keys, so the expected values read straight off the key times: over 1 s the panel rises 100
// canvas units, grows from half size and fades in; the title narrows from twice its width.
constexpr const char* kPopIn = R"({"duration": 1, "tracks": {
  "Panel": {"ui_offset": [[0, 0, 100], [1, 0, 0]], "ui_scale": [[0, 0.5], [1, 1]], "alpha": [[0, 0], [1, 1]]},
  "Title": {"ui_scale": [[0, 2, 1], [1, 1, 1]]}}})";
constexpr const char* kDim = R"({"duration": 1, "tracks": {"Panel": {"alpha": [[0, 0.25]]}}})";
constexpr const char* kTurnTitle = R"({"duration": 1, "tracks": {"Title": {"rotation": [[0, 0, 0, 30]]}}})";
constexpr const char* kFadeTitle = R"({"duration": 1, "tracks": {"Title": {"alpha": [[0, 0.5]]}}})";

// Remembers the layout as the render step sees it, i.e. what this frame draws.
class RenderProbe : public System {
 public:
  static constexpr SystemSlot kFrameSlot = just_after(SystemSlot::Render);
  explicit RenderProbe(const UiSystem& ui) : ui_(ui) {}
  void render(World&) override { seen = ui_.layout(); }
  UiLayout seen;

 private:
  const UiSystem& ui_;
};

// Canvas (1920 x 1080: a canvas unit is a pixel) -> Menu (the animated object, over the whole
// canvas) -> Panel (400 x 200 centred, 30 units right of centre, group alpha 0.8) -> Ok (a 100 x 50
// button at the panel's top-left); Menu -> Title (rect scale 1 x 0.5 at rest, a transform offset).
class UiChannels : public ::testing::Test {
 protected:
  UiChannels() {
    register_anim_types(w.registry);
    anim = &w.world->add_system<AnimSystem>();
    probe = &w.world->add_system<RenderProbe>(*w.ui);
    anim->library().add_text(AssetKind::AnimClip, "pop_in", kPopIn);
    anim->library().add_text(AssetKind::AnimClip, "dim", kDim);
    anim->library().add_text(AssetKind::AnimClip, "turn_title", kTurnTitle);
    anim->library().add_text(AssetKind::AnimClip, "fade_title", kFadeTitle);

    w.world->begin_construction();
    SceneObject& canvas = w.canvas("Canvas");
    menu = &w.world->create_object("Menu", canvas.id());
    menu->add<UiRect>().fill_parent();
    panel = &w.world->create_object("Panel", menu->id());
    UiRect& r = panel->add<UiRect>();
    r.position = {30, 0, 0};
    r.size = {400, 200, 0};
    panel->add<CanvasGroup>().alpha = 0.8f;
    ok = &w.button("Ok", *panel, {0, 0, 100, 50}).object();
    title = &w.element("Title", *menu, {0, 0, 200, 100});
    title->get<UiRect>()->scale = {1, 0.5f, 1};
    title->set_local_position({5, 6, 0});
    clips = &menu->add<ClipAnimation>();
    clips->clips = {{"pop_in"}, {"dim"}, {"turn_title"}, {"fade_title"}};
    clips->clip.name = "pop_in";
    w.world->end_construction();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) w.world->frame(kStep);
  }
  const UiNode& seen(const SceneObject* o) const {
    int i = probe->seen.find(o->id());
    EXPECT_GE(i, 0) << o->name() << " was not drawn";
    return probe->seen.nodes.at(size_t(std::max(i, 0)));
  }

  UiWorld w;
  AnimSystem* anim = nullptr;
  RenderProbe* probe = nullptr;
  SceneObject *menu = nullptr, *panel = nullptr, *ok = nullptr, *title = nullptr;
  ClipAnimation* clips = nullptr;
};

void expect_rect(const RectF& got, const RectF& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

TEST_F(UiChannels, AClipMovesScalesAndFadesAnElementOnTheFrameItSamples) {
  struct Case {
    int frames;  // from the start; the clip has played frames x 0.05 s when that frame is drawn
    float t;     // the clip time they reach (held at the end)
  } cases[] = {{1, 0.05f}, {9, 0.5f}, {10, 1.0f}, {10, 1.0f}};
  for (const Case& c : cases) {
    frames(c.frames);
    std::string at = "at " + std::to_string(c.t) + " s";
    float s = 0.5f + 0.5f * c.t;       // the panel's scale
    float cy = 540 + 100 * (1 - c.t);  // its pivot (centre), lowered by the offset
    expect_rect(seen(panel).rect, {990 - 200 * s, cy - 100 * s, 400 * s, 200 * s}, "panel " + at);
    // The button shrinks with the panel about the panel's pivot, not its own.
    expect_rect(seen(ok).rect, {990 - 200 * s, cy - 100 * s, 100 * s, 50 * s}, "button " + at);
    EXPECT_NEAR(seen(ok).alpha, 0.8f * c.t, 1e-4f) << "the group's rest alpha times the clip's, " << at;
    expect_rect(seen(title).rect, {0, 0, 200 * (2 - c.t), 50}, "title, scaled on x only, " + at);
  }
  EXPECT_EQ(title->local_position(), (Vec3{5, 6, 0})) << "interface tracks leave the transform alone";
  EXPECT_EQ(w.world->log().lines(), std::vector<std::string>{});
}

TEST_F(UiChannels, ACrossFadeBlendsTheInterfaceValuesToo) {
  frames(10);  // half-way through the pop-in: panel offset 50, scale 0.75, alpha factor 0.5; title 1.5
  clips->cross_fade("dim", 0.5f);
  frames(5);  // half-way through the fade, towards "dim" (alpha factor 0.25, the rest at rest)
  float s = 0.875f;
  expect_rect(seen(panel).rect, {990 - 200 * s, 565 - 100 * s, 400 * s, 200 * s}, "panel half-way to rest");
  EXPECT_NEAR(seen(ok).alpha, 0.8f * 0.375f, 1e-4f);
  expect_rect(seen(title).rect, {0, 0, 250, 50}, "title half-way back to its rest scale");
  frames(5);
  const auto* group = panel->get<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_NEAR(group->alpha, 0.2f, 1e-5f);
  expect_rect(seen(title).rect, {0, 0, 200, 50}, "title at rest");
}

TEST_F(UiChannels, APartWithoutTheComponentAChannelNeedsIsReportedOnceAndTheRestStillPlays) {
  clips->Play("fade_title");
  clips->Play("turn_title");
  clips->Play("fade_title");
  frames(1);
  EXPECT_EQ(w.world->problems().lines(),
            std::vector<std::string>{
                "/Canvas/Menu: ClipAnimation: no CanvasGroup on part 'Title' for clip 'fade_title'"});
  // The title's transform track binds and plays as before; its missing group changes nothing.
  clips->Play("turn_title");
  frames(1);
  EXPECT_NEAR(title->local_rotation().to_euler().z, 30, 0.05f);
  EXPECT_EQ(title->local_position(), (Vec3{5, 6, 0}));
}

}  // namespace
}  // namespace fd::test
