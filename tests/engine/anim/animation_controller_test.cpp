// The controller component: transitions on bools with cross-fades, states played by name, playback
// speed, disabling, root motion.
#include <gtest/gtest.h>

#include "engine/anim/animation_controller.h"
#include "engine/anim/root_motion_sink.h"
#include "tests/engine/anim/anim_test_support.h"

namespace fd::test {
namespace {

// Clips that hold one arm pitch make a blend easy to read: halfway between 0 and 60 is 30.
constexpr const char* kDown = R"({"duration": 1, "loop": true, "tracks": {"arm": {"rotation": [[0, 0, 0, 0]]}}})";
// Root speed is in metres per second of clip time. The single key holds 60 degrees at every clip
// time, so a pitch below 60 in Walk can come only from a blend.
constexpr const char* kUp = R"({"duration": 1, "loop": true, "root_speed": 2,
                                "tracks": {"arm": {"rotation": [[0, 60, 0, 0]]}}})";
constexpr const char* kForward = R"({"duration": 1, "loop": true, "root_speed": 4,
                                     "tracks": {"arm": {"rotation": [[0, -30, 0, 0]]}}})";
// With no "loop" this clip has an end, which the on_end transition needs. It turns 160 degrees per
// second: 80 degrees in 0.5 s.
constexpr const char* kKick = R"({"duration": 0.5, "tracks": {"arm": {"rotation": [[0, 0, 0, 0], [0.5, 80, 0, 0]]}}})";
// The arm pitches 40 degrees per second of clip time: its pitch tells how far the clip has played.
constexpr const char* kRamp = R"({"duration": 2, "tracks": {"arm": {"rotation": [[0, 0, 0, 0], [2, 80, 0, 0]]},
                                                            "body": {"position": [[0, 0, 0, 0], [2, 0, 0.4, 0]]}}})";

// Transitions are tried in the order listed, so Run stands before Walk. The one to Idle has no
// "when" and holds whenever the two above it fail. Each of the three states is also in its own
// target's "from" list, which lets a state that should stay win over later entries. Ramp and
// FastRamp have no way out, so tests can play them for as long as they like.
constexpr const char* kController = R"({
  "parameters": ["walk", "run"],
  "states": [ {"name": "Idle", "clip": "down"}, {"name": "Walk", "clip": "up"}, {"name": "Run", "clip": "forward"},
              {"name": "Kick", "clip": "kick"}, {"name": "Ramp", "clip": "ramp"},
              {"name": "FastRamp", "clip": "ramp", "speed": 2} ],
  "default": "Idle",
  "transitions": [
    {"from": ["Idle", "Walk", "Run"], "to": "Run", "when": {"run": true}},
    {"from": ["Idle", "Walk", "Run"], "to": "Walk", "when": {"walk": true}, "fade": 0.5},
    {"from": ["Idle", "Walk", "Run"], "to": "Idle", "fade": 0.5},
    {"from": "Kick", "to": "Idle", "on_end": true} ]
})";

// Takes root motion and keeps it, as the character mover would.
class FakeMover : public Component, public RootMotionSink {
 public:
  Vec3 moved;
  // Counted apart from the sum, so a test can tell that no call came at all from calls that added
  // nothing.
  int calls = 0;
  // Moves no transform. A rig that stays at the origin while `moved` grows therefore shows that
  // the controller left the moving to the sink.
  void apply_root_motion(Vec3 delta) override {
    moved += delta;
    ++calls;
  }
};

class AnimationControllerTest : public AnimWorld {
 protected:
  AnimationControllerTest() {
    registry.add<FakeMover>("FakeMover");
    add_clip("down", kDown);
    add_clip("up", kUp);
    add_clip("forward", kForward);
    add_clip("kick", kKick);
    add_clip("ramp", kRamp);
    add_controller("c", kController);
  }
  // `more` runs after the name is set, so a test can put another controller in place of "c" as
  // well as set fields such as speed or root_motion.
  AnimationController& make(const std::function<void(AnimationController&)>& more = {}) {
    return make_rig<AnimationController>([&](AnimationController& a) {
      a.controller.name = "c";
      // The default argument is an empty std::function, and calling one throws
      // std::bad_function_call.
      if (more) more(a);
    });
  }
};

// The fade takes 0.5 s and a frame 0.05 s, so the weight grows by 0.1 a frame: after three frames
// it is 0.3 and the arm stands at 18 degrees.
TEST_F(AnimationControllerTest, ABoolTransitionCrossFadesOverItsFadeTime) {
  AnimationController& a = make();
  frames(2);
  EXPECT_EQ(a.state, "Idle");
  a.set_bool("walk", true);
  for (int i = 1; i <= 10; ++i) {
    frames(1);
    float w = float(i) * kDt / 0.5f;
    EXPECT_EQ(a.state, "Walk");
    EXPECT_NEAR(a.blend_weight(), w, 1e-4f) << "frame " << i;
    EXPECT_NEAR(pitch_of("arm"), 60 * w, 0.05f) << "frame " << i;
  }
  frames(3);
  EXPECT_FLOAT_EQ(a.blend_weight(), 1);
  EXPECT_NEAR(pitch_of("arm"), 60, 0.05f);

  a.set_bool("walk", false);  // and back, from the pose it shows
  // Half of the 0.5 s fade back: 60 degrees blended halfway to 0.
  frames(5);
  EXPECT_EQ(a.state, "Idle");
  EXPECT_NEAR(pitch_of("arm"), 30, 0.05f);
}

TEST_F(AnimationControllerTest, TheFirstTransitionThatHoldsDecides) {
  AnimationController& a = make();
  frames(1);
  a.set_bool("walk", true);
  a.set_bool("run", true);
  frames(1);
  EXPECT_EQ(a.state, "Run");  // listed before Walk
  frames(5);
  EXPECT_EQ(a.state, "Run");  // the transition to Walk also holds, but Run's comes first and keeps it
  EXPECT_NEAR(pitch_of("arm"), -30, 0.05f);
  // With run off, the first entry fails and Walk's is the next that holds. Once walk is off too,
  // only the unconditional entry to Idle is left.
  a.set_bool("run", false);
  frames(1);
  EXPECT_EQ(a.state, "Walk");
  a.set_bool("walk", false);
  frames(1);
  EXPECT_EQ(a.state, "Idle");
}

TEST_F(AnimationControllerTest, AnEndTransitionWaitsForTheClipToFinish) {
  AnimationController& a = make();
  frames(1);
  a.Play("Kick");
  frames(9);  // 0.45 s of a 0.5 s clip
  EXPECT_EQ(a.state, "Kick");
  EXPECT_NEAR(pitch_of("arm"), 72, 0.05f);
  frames(1);  // reaches its end
  EXPECT_EQ(a.state, "Kick");
  frames(1);
  EXPECT_EQ(a.state, "Idle");
}

// Play changes `state` at once, before any frame runs, and does not fade. Ten frames are 0.5 s of
// the ramp: 40 × 0.5 = 20 degrees, and 0.1 m of the body's 0.4 m rise.
TEST_F(AnimationControllerTest, PlayByNameStartsAStateWhateverTheTransitionsSay) {
  AnimationController& a = make();
  frames(1);
  a.Play("Ramp");
  EXPECT_EQ(a.state, "Ramp");
  frames(10);
  EXPECT_EQ(a.state, "Ramp");  // no transition leaves it
  EXPECT_NEAR(pitch_of("arm"), 20, 0.05f);
  EXPECT_NEAR(part("body").local_position().y, 1.1f, 1e-4f);  // rest height 1 plus the clip's offset

  a.Play("Ramp");  // again: from its start
  frames(1);
  EXPECT_NEAR(pitch_of("arm"), 2, 0.05f);

  // An unknown name leaves the current state alone and is reported as a problem.
  a.Play("Fly");
  EXPECT_EQ(a.state, "Ramp");
  EXPECT_TRUE(world->problems().contains("/Rig: AnimationController: no state 'Fly' in controller 'c'"));

  // Writing the field works like Play, but is noticed at the next frame. One frame of the kick is
  // 160 × 0.05 = 8 degrees.
  a.state = "Kick";  // as the console writes it
  frames(1);
  EXPECT_EQ(a.state, "Kick");
  EXPECT_NEAR(pitch_of("arm"), 8, 0.05f);
}

TEST_F(AnimationControllerTest, CrossFadeByNameBlendsFromThePoseShown) {
  AnimationController& a = make();
  frames(1);
  // Without this the unconditional transition would take Walk back to Idle at the next frame.
  a.set_bool("walk", true);
  a.Play("Walk");
  frames(1);
  a.CrossFade("Run");
  a.set_bool("run", true);  // so that the transitions keep it there
  EXPECT_EQ(a.state, "Run");
  frames(1);
  // The default fade is 0.25 s, so one frame gives a weight of 0.2 and a pitch of 60 - 90 × 0.2 =
  // 42 degrees.
  float w = kDt / ClipPlayer::kDefaultFade;
  EXPECT_NEAR(a.blend_weight(), w, 1e-4f);
  EXPECT_NEAR(pitch_of("arm"), 60 + (-30 - 60) * w, 0.05f);
}

struct SpeedCase {
  const char* name;
  const char* state;
  float speed;
  float time_scale;
  float clip_time;  // after 10 frames of kDt
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpeedCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class AnimationControllerSpeed : public AnimationControllerTest, public ::testing::WithParamInterface<SpeedCase> {};

// Component speed, the state's own speed and the world's time scale multiply. The pitch is checked
// beside state_time() so that the reported time and the pose shown cannot drift apart.
TEST_P(AnimationControllerSpeed, ScalesHowFastTheClipPlays) {
  const SpeedCase& c = GetParam();
  AnimationController& a = make([&](AnimationController& x) { x.speed = c.speed; });
  world->set_time_scale(c.time_scale);
  a.Play(c.state);
  frames(10);
  EXPECT_NEAR(a.state_time(), c.clip_time, 1e-4f);
  EXPECT_NEAR(pitch_of("arm"), 40 * c.clip_time, 0.05f);
}

// Ten frames are 0.5 s of world time. FastRamp at 1.5 gives 0.5 × 2 × 1.5 = 1.5 s. Keep each
// expected time below the ramp's 2 s, or the clip's end would hide the speed.
const SpeedCase kSpeeds[] = {
    {"AtOne", "Ramp", 1, 1, 0.5f},
    {"Doubled", "Ramp", 2, 1, 1.0f},
    {"Stopped", "Ramp", 0, 1, 0},
    {"ByTheStatesOwnSpeedToo", "FastRamp", 1.5f, 1, 1.5f},
    {"ByTheTimeScale", "Ramp", 1, 0.5f, 0.25f},
    {"NotAtTimeScaleZero", "Ramp", 1, 0, 0},
};

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Playback, AnimationControllerSpeed, ::testing::ValuesIn(kSpeeds),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Disabling freezes the pose but not the data: set_bool and Play still take effect on the fields.
// When enabled again, the first frame starts from Walk, finds run true and moves on to Run.
TEST_F(AnimationControllerTest, ADisabledControllerHoldsThePose) {
  AnimationController& a = make();
  frames(1);
  a.Play("Ramp");
  frames(5);
  float held = pitch_of("arm");
  EXPECT_NEAR(held, 10, 0.05f);
  a.set_enabled(false);
  a.set_bool("run", true);  // kept for later
  a.Play("Walk");           // so is a state played meanwhile, from its start
  frames(10);
  EXPECT_NEAR(pitch_of("arm"), held, 1e-4f);
  EXPECT_EQ(a.state, "Walk");
  a.set_enabled(true);
  frames(1);
  EXPECT_EQ(a.state, "Run");
}

TEST_F(AnimationControllerTest, ValuesAndStateFromTheSceneAreKept) {
  AnimationController& a = make([](AnimationController& x) {
    // Given out of order and with one name the controller lacks. The list is rebuilt as walk, run
    // with the values kept, and "swim" is dropped and reported. Walk has to be true here, or the
    // first frame would leave the Walk state for Idle.
    x.param = {{"run", false}, {"walk", true}, {"swim", true}};
    x.state = "Walk";
  });
  frames(1);
  ASSERT_EQ(a.param.size(), 2u);
  EXPECT_EQ(a.param[0].name, "walk");  // the controller's order
  EXPECT_TRUE(a.get_bool("walk"));
  EXPECT_FALSE(a.get_bool("run"));
  EXPECT_EQ(a.state, "Walk");
  EXPECT_NEAR(pitch_of("arm"), 60, 0.05f);  // started there, no fade
  EXPECT_TRUE(world->problems().contains("/Rig: AnimationController: no parameter 'swim' in controller 'c'"));
}

// One unusable clip makes the whole controller unusable. Later calls to Play and set_bool then
// change nothing: the state stays empty and the arm stays at 0. The problem names the place in the
// file by its JSON path.
TEST_F(AnimationControllerTest, ABadControllerIsReportedAndTheRigStaysAtRest) {
  add_controller("broken", R"({"states": [{"name": "Idle", "clip": "nope"}], "default": "Idle"})");
  AnimationController& a = make([](AnimationController& x) { x.controller.name = "broken"; });
  frames(3);
  a.Play("Idle");
  a.set_bool("walk", true);
  EXPECT_FALSE(a.ready());
  EXPECT_EQ(a.state, "");
  EXPECT_EQ(pitch_of("arm"), 0);
  EXPECT_TRUE(world->problems().contains(
      "/Rig: AnimationController: anim/controllers/broken.json: /states/0/clip: clip 'nope' cannot be used: "
      "no clip named 'nope' (no anim/clips/nope.json)"));
}

// ---- root motion ----

TEST_F(AnimationControllerTest, RootMotionMovesTheRigForwardByTheClipsRootSpeed) {
  // Twenty frames are 1 s, so 2 m at Walk's root speed, turned by the rig's heading from +z to +x.
  AnimationController& a = make([](AnimationController& x) { x.root_motion = true; });
  part("Rig").set_rotation(Quat::from_heading(90));  // forward is +x
  a.set_bool("walk", true);
  a.Play("Walk");  // 2 m/s
  frames(20);
  Vec3 p = part("Rig").position();
  EXPECT_NEAR(p.x, 2.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0, 1e-3f);
  EXPECT_NEAR(p.y, 0, 1e-6f);
}

// Half playback speed halves the distance too: 2 m/s × 0.5 × 1 s = 1 m. If the two did not scale
// together, the feet would slide.
TEST_F(AnimationControllerTest, RootMotionFollowsPlaybackSpeedAndStopsWithTime) {
  AnimationController& a = make([](AnimationController& x) {
    x.root_motion = true;
    x.speed = 0.5f;
  });
  a.set_bool("walk", true);
  a.Play("Walk");
  frames(20);
  EXPECT_NEAR(part("Rig").position().z, 1.0f, 1e-3f);
  world->set_time_scale(0);
  frames(20);
  EXPECT_NEAR(part("Rig").position().z, 1.0f, 1e-6f);
}

// Run has a root speed of 4 m/s, so with root motion on, the rig would be 4 m away after these 20
// frames.
TEST_F(AnimationControllerTest, WithoutRootMotionTheRigStaysWhereItIs) {
  AnimationController& a = make();
  a.set_bool("run", true);
  a.Play("Run");
  frames(20);
  EXPECT_EQ(part("Rig").position(), Vec3::zero());
}

// The sink gets one call a frame, each with 4 × 0.05 = 0.2 m. Whether it is enabled is looked at
// while playing, not just at the start: after it is switched off, five frames put 1 m on the
// transform instead.
TEST_F(AnimationControllerTest, RootMotionGoesThroughTheMoverWhenThereIsOne) {
  AnimationController& a = make([](AnimationController& x) { x.root_motion = true; });
  FakeMover& mover = part("Rig").add<FakeMover>();
  a.set_bool("run", true);
  a.Play("Run");  // 4 m/s
  frames(10);
  EXPECT_EQ(part("Rig").position(), Vec3::zero());
  EXPECT_EQ(mover.calls, 10);
  EXPECT_NEAR(mover.moved.z, 2.0f, 1e-3f);

  mover.set_enabled(false);  // a mover that is off does not take it: the transform moves
  frames(5);
  EXPECT_EQ(mover.calls, 10);
  EXPECT_NEAR(part("Rig").position().z, 1.0f, 1e-3f);
}

// The sink is also found on a parent of the rig. It receives the delta in world space: the rig has
// no turn of its own, yet the 2 m arrive along -z.
TEST_F(AnimationControllerTest, RootMotionOfARigBelowTheMoverGoesThroughTheMover) {
  AnimationController& a = make([](AnimationController& x) { x.root_motion = true; });
  SceneObject& character = world->create_object("Character");
  FakeMover& mover = character.add<FakeMover>();
  character.set_rotation(Quat::from_heading(180));  // the rig faces where its parent faces: -z
  part("Rig").set_parent(character.id(), false);
  a.set_bool("run", true);
  a.Play("Run");
  frames(10);
  EXPECT_NEAR(mover.moved.z, -2.0f, 1e-3f);
  EXPECT_NEAR(part("Rig").position().z, 0, 1e-6f);
}

// Root speed blends with the same weight as the pose, so the rig speeds up gradually instead of
// jumping to 4 m/s.
TEST_F(AnimationControllerTest, RootMotionBlendsAcrossAFade) {
  AnimationController& a = make([](AnimationController& x) { x.root_motion = true; });
  a.set_bool("walk", true);
  a.Play("Walk");
  frames(20);  // 2 m
  a.CrossFade("Run");  // from 2 m/s to 4 m/s over 0.25 s
  a.set_bool("run", true);
  frames(5);
  // Weights 0.2, 0.4, ..., 1.0 over five frames of 0.05 s: 0.05 × Σ (2 + 2w) = 0.5 + 0.3.
  EXPECT_NEAR(part("Rig").position().z, 2.0f + 0.8f, 1e-3f);
}

TEST_F(AnimationControllerTest, AKeepTimeTransitionTurnsAClipBackFromWhereItStood) {
  add_controller("swing", R"({"parameters": ["open"], "default": "Swing",
    "states": [{"name": "Swing", "clip": "ramp"}, {"name": "SwingBack", "clip": "ramp", "speed": -1}],
    "transitions": [{"from": "Swing", "to": "SwingBack", "when": {"open": false}, "keep_time": true},
                    {"from": "SwingBack", "to": "Swing", "when": {"open": true}, "keep_time": true}]})");
  AnimationController& a = make([](AnimationController& x) { x.controller.name = "swing"; });
  // Set before Play, or the first frame would already take the transition to SwingBack.
  a.set_bool("open", true);
  a.Play("Swing");
  frames(10);  // 0.5 s into the ramp: 20 degrees
  EXPECT_NEAR(pitch_of("arm"), 20, 0.05f);
  a.set_bool("open", false);
  frames(1);  // turns back from 0.5 s, not from the clip's end, and without a fade
  EXPECT_EQ(a.state, "SwingBack");
  EXPECT_NEAR(a.state_time(), 0.45f, 1e-4f);
  EXPECT_NEAR(pitch_of("arm"), 18, 0.05f);
  // Four more frames backwards bring the time from 0.45 to 0.25 s, and the one forward frame makes
  // it 0.30.
  frames(4);
  a.set_bool("open", true);  // and forward again from there
  frames(1);
  EXPECT_EQ(a.state, "Swing");
  EXPECT_NEAR(a.state_time(), 0.30f, 1e-4f);
}

// A number is not taken as a bool, even 1. The refusal is known before the test runs any frame of
// its own, and only the JSON path is checked, not the wording.
TEST_F(AnimationControllerTest, AControllerFileWithAKeepTimeThatIsNoBoolIsRefused) {
  add_controller("bad", R"({"parameters": [], "states": [{"name": "Idle", "clip": "down"}], "default": "Idle",
                            "transitions": [{"from": "Idle", "to": "Idle", "keep_time": 1}]})");
  AnimationController& a = make([](AnimationController& x) { x.controller.name = "bad"; });
  EXPECT_FALSE(a.ready());
  EXPECT_TRUE(world->problems().contains("/transitions/0/keep_time"));
}

}  // namespace
}  // namespace fd::test
