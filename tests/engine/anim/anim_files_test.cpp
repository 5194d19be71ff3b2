// Bad clip and controller files are refused with the file, the place in it and the reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/anim_library.h"
#include "engine/anim/internal/clip_file.h"

namespace fd {
namespace {

// The smallest useful clip: one track with a single key at time 0. It serves as the clip that
// controllers refer to and as the valid starting content in the parsing tests below.
constexpr const char* kGoodClip = R"({"duration": 1, "tracks": {"arm": {"rotation": [[0, 0, 0, 0]]}}})";

// A controller around one transition or state list, so each case shows only what is wrong.
std::string controller_with(const std::string& states, const std::string& transitions,
                            const std::string& default_state = "Idle") {
  // The quotes around the default state are split between the raw strings on either side of it.
  // With kStates and "[]" the result has the one parameter walk, two states, the default "Idle"
  // and no transitions. As walk is the only parameter, a condition on any other name is unknown.
  return R"({"parameters": ["walk"], "states": )" + states + R"(, "default": ")" + default_state +
         R"(", "transitions": )" + transitions + "}";
}
// Has to stand above kBadFiles. Both are built at program start in the order they are written, and
// entries of that table read this string.
const std::string kStates = R"([{"name": "Idle", "clip": "good"}, {"name": "Walk", "clip": "good"}])";

// One file to refuse. The kind decides both which lookup reads the text and which folder the
// message names.
struct BadFileCase {
  const char* name;
  AssetKind kind;
  std::string text;
  std::string message_start;  // file: pointer: reason
};
// GoogleTest finds this by the type's namespace and uses it when it prints a parameter. Without it
// a failure would show the struct as raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class AnimBadFiles : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(AnimBadFiles, AreRefusedWithTheirFilePlaceAndReason) {
  const BadFileCase& c = GetParam();
  AnimLibrary library;
  // The clips good and bad are there for the controller cases, whose states name them. The bad one
  // has a negative duration, and its own error has to appear inside the message of the controller
  // that uses it. The text under test is stored as "c", which is why the expected messages name
  // c.json.
  library.add_text(AssetKind::AnimClip, "good", kGoodClip);
  library.add_text(AssetKind::AnimClip, "bad", R"({"duration": -1, "tracks": {}})");
  library.add_text(c.kind, "c", c.text);
  Status error;
  // The two lookups return different pointer types, so each is compared with null on its own
  // before the results meet in one bool.
  bool loaded = c.kind == AssetKind::AnimClip ? library.clip("c", error) != nullptr
                                              : library.controller("c", error) != nullptr;
  EXPECT_FALSE(loaded);
  // Only the start is compared, as the JSON library's messages and some of the reasons run on
  // after the part that matters here.
  EXPECT_THAT(error.message(), ::testing::StartsWith(c.message_start));
}

// Each entry's name becomes part of a test name, so it must be unique and made of letters, digits
// or underscores. The places in the messages count from 0: /tracks/arm/rotation/0/2 is the third
// number of the first key, the "up" in KeyWithAName. Several cases sit close to a limit: a key at
// the same time as the one before it is refused just like an earlier one, and a turn of 200
// degrees between two keys is too far. A duration of 0 and one of -1 are both refused, with
// different reasons.
const BadFileCase kBadFiles[] = {
    {"ClipThatIsNotJson", AssetKind::AnimClip, R"({"duration": 1,)", "anim/clips/c.json: [json.exception.parse_error"},
    {"ClipWithANumberBeyondADouble", AssetKind::AnimClip, R"({"duration": 1e999, "tracks": {}})",
     "anim/clips/c.json: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
    {"ControllerWithANumberBeyondADouble", AssetKind::AnimController,
     R"({"parameters": [], "states": [{"name": "Idle", "clip": "good", "speed": -1e999}], "default": "Idle"})",
     "anim/controllers/c.json: [json.exception.out_of_range.406] number overflow parsing '-1e999'"},
    {"ClipWithoutDuration", AssetKind::AnimClip, R"({"tracks": {}})", "anim/clips/c.json: a clip needs a duration"},
    {"ClipOfNoLength", AssetKind::AnimClip, R"({"duration": 0, "tracks": {}})",
     "anim/clips/c.json: /duration: a clip lasts longer than 0 seconds"},
    {"ClipWithAnUnknownKey", AssetKind::AnimClip, R"({"duration": 1, "lop": true, "tracks": {}})",
     "anim/clips/c.json: /lop: unknown key 'lop' (expected duration, loop, root_speed, easing, tracks)"},
    {"ClipWithABadEasing", AssetKind::AnimClip, R"({"duration": 1, "easing": "bouncy", "tracks": {}})",
     "anim/clips/c.json: /easing: expected \"linear\" or \"smooth\", found \"bouncy\""},
    {"KeysOutOfOrder", AssetKind::AnimClip,
     R"({"duration": 1, "tracks": {"arm": {"rotation": [[0.5, 0, 0, 0], [0.25, 0, 0, 0]]}}})",
     "anim/clips/c.json: /tracks/arm/rotation/1: key time 0.25 does not come after the previous key's 0.5"},
    {"KeyAfterTheEnd", AssetKind::AnimClip, R"({"duration": 1, "tracks": {"arm": {"position": [[3, 0, 0, 0]]}}})",
     "anim/clips/c.json: /tracks/arm/position/0: key time 3 is outside the clip (0 to 1.0 s)"},
    {"KeyOfThreeNumbers", AssetKind::AnimClip, R"({"duration": 1, "tracks": {"arm": {"rotation": [[0, 0, 0]]}}})",
     "anim/clips/c.json: /tracks/arm/rotation/0: expected a key [time, x, y, z], found an array of 3"},
    {"KeyWithAName", AssetKind::AnimClip, R"({"duration": 1, "tracks": {"arm": {"rotation": [[0, 0, "up", 0]]}}})",
     "anim/clips/c.json: /tracks/arm/rotation/0/2: expected a number, found string"},
    {"KeysHalfATurnApart", AssetKind::AnimClip,
     R"({"duration": 1, "tracks": {"door": {"rotation": [[0, 0, 0, 0], [1, 0, 200, 0]]}}})",
     "anim/clips/c.json: /tracks/door/rotation/1: turns 200.0 degrees from the previous key"},
    {"TrackWithoutKeys", AssetKind::AnimClip, R"({"duration": 1, "tracks": {"arm": {}}})",
     "anim/clips/c.json: /tracks/arm: a track needs keys (rotation, position, ui_offset, ui_scale or alpha)"},
    {"TrackWithAnUnknownChannel", AssetKind::AnimClip, R"({"duration": 1, "tracks": {"arm": {"opacity": [[0, 1]]}}})",
     "anim/clips/c.json: /tracks/arm/opacity: unknown key 'opacity' (expected rotation, position, ui_offset, ui_scale, "
     "alpha)"},
    {"UiOffsetOfThreeValues", AssetKind::AnimClip, R"({"duration": 1, "tracks": {"p": {"ui_offset": [[0, 1, 2, 3]]}}})",
     "anim/clips/c.json: /tracks/p/ui_offset/0: expected a key [time, x, y], found an array of 4"},
    {"UiScaleWithoutAValue", AssetKind::AnimClip, R"({"duration": 1, "tracks": {"p": {"ui_scale": [[0]]}}})",
     "anim/clips/c.json: /tracks/p/ui_scale/0: expected a key [time, scale] or [time, x, y], found an array of 1"},
    {"NegativeUiScale", AssetKind::AnimClip, R"({"duration": 1, "tracks": {"p": {"ui_scale": [[0, 1], [1, 1, -1]]}}})",
     "anim/clips/c.json: /tracks/p/ui_scale/1: a scale is 0 or more"},
    {"AlphaAboveOne", AssetKind::AnimClip, R"({"duration": 1, "tracks": {"p": {"alpha": [[0, 0], [1, 1.5]]}}})",
     "anim/clips/c.json: /tracks/p/alpha/1: an alpha lies from 0 to 1, found 1.5"},
    {"AlphaKeysOutOfOrder", AssetKind::AnimClip, R"({"duration": 1, "tracks": {"p": {"alpha": [[0.5, 0], [0.5, 1]]}}})",
     "anim/clips/c.json: /tracks/p/alpha/1: key time 0.5 does not come after the previous key's 0.5"},
    {"ControllerWithoutStates", AssetKind::AnimController, R"({"states": [], "default": "Idle"})",
     "anim/controllers/c.json: /states: a controller needs at least one state"},
    {"StateNamedTwice", AssetKind::AnimController,
     controller_with(R"([{"name": "Idle", "clip": "good"}, {"name": "Idle", "clip": "good"}])", "[]"),
     "anim/controllers/c.json: /states/1/name: state 'Idle' is named twice"},
    {"UnknownDefaultState", AssetKind::AnimController, controller_with(kStates, "[]", "Sleep"),
     "anim/controllers/c.json: /default: no state named 'Sleep'"},
    {"TransitionToAnUnknownState", AssetKind::AnimController,
     controller_with(kStates, R"([{"from": "any", "to": "Fly"}])"),
     "anim/controllers/c.json: /transitions/0/to: no state named 'Fly'"},
    {"TransitionFromAnUnknownStateInAList", AssetKind::AnimController,
     controller_with(kStates, R"([{"from": ["Idle", "Swim"], "to": "Walk"}])"),
     "anim/controllers/c.json: /transitions/0/from/1: no state named 'Swim'"},
    {"ConditionOnAnUnknownParameter", AssetKind::AnimController,
     controller_with(kStates, R"([{"from": "Idle", "to": "Walk", "when": {"jump": true}}])"),
     "anim/controllers/c.json: /transitions/0/when/jump: no parameter named 'jump'"},
    {"ConditionThatIsNotABool", AssetKind::AnimController,
     controller_with(kStates, R"([{"from": "Idle", "to": "Walk", "when": {"walk": 1}}])"),
     "anim/controllers/c.json: /transitions/0/when/walk: expected true or false, found number 1"},
    {"NegativeFade", AssetKind::AnimController,
     controller_with(kStates, R"([{"from": "Idle", "to": "Walk", "fade": -0.5}])"),
     "anim/controllers/c.json: /transitions/0/fade: expected at least 0"},
    {"StateWithAMissingClip", AssetKind::AnimController,
     controller_with(R"([{"name": "Idle", "clip": "nope"}])", "[]"),
     "anim/controllers/c.json: /states/0/clip: clip 'nope' cannot be used: no clip named 'nope'"},
    {"StateWithABadClip", AssetKind::AnimController, controller_with(R"([{"name": "Idle", "clip": "bad"}])", "[]"),
     "anim/controllers/c.json: /states/0/clip: clip 'bad' cannot be used: anim/clips/bad.json: /duration: "
     "expected at least 0"},
};

// Makes one test from each entry and ends its name with the entry's, as in
// AreRefusedWithTheirFilePlaceAndReason/ClipOfNoLength, so a single case can be picked by a
// filter.
INSTANTIATE_TEST_SUITE_P(Files, AnimBadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(AnimFiles, ARefusedClipLeavesTheClipItWasReadIntoAsItWas) {
  Clip clip;
  ASSERT_TRUE(parse_clip(kGoodClip, "good.json", "good", clip));
  // The duration of 2 is valid and the fault lies in the empty track. A parser that wrote into its
  // target as it went would therefore leave 2 behind, which the checks below would notice.
  EXPECT_FALSE(parse_clip(R"({"duration": 2, "tracks": {"arm": {}}})", "bad.json", "bad", clip));
  EXPECT_EQ(clip.name, "good");
  EXPECT_EQ(clip.duration, 1.0f);
  // Exactly the one arm track of the good clip: neither emptied nor joined by the refused track.
  EXPECT_EQ(clip.tracks.size(), 1u);
}

TEST(AnimFiles, InterfaceChannelsReadBesideTransformOnes) {
  Clip clip;
  // All four channels sit on one track, so the test also shows that they do not disturb each
  // other. The first number of each key is its time, and the values follow.
  Status st = parse_clip(R"({"duration": 1, "tracks": {"Panel": {
      "position": [[0, 0, 1, 0]], "ui_offset": [[0, 10, -20]],
      "ui_scale": [[0, 0.5], [1, 2, 3]], "alpha": [[0, 0], [1, 1]]}}})", "c.json", "c", clip);
  ASSERT_TRUE(st) << st.message();
  const ClipTrack& t = clip.tracks.at(0);
  // The position key alone makes this true; the interface channels beside it do not take that
  // away.
  EXPECT_TRUE(t.moves_transform());
  ASSERT_EQ(t.ui_offsets.size(), 1u);
  // An interface offset has two values in the file, and z is filled with 0. For a scale, z is
  // filled with 1, so neither changes depth.
  EXPECT_EQ(t.ui_offsets[0].offset, (Vec3{10, -20, 0}));
  ASSERT_EQ(t.ui_scales.size(), 2u);
  EXPECT_EQ(t.ui_scales[0].offset, (Vec3{0.5f, 0.5f, 1})) << "one value scales both axes";
  EXPECT_EQ(t.ui_scales[1].offset, (Vec3{2, 3, 1}));
  // Halfway between the keys at 0 and 1. Alpha goes from 0 to 1 and gives 0.5. The scale goes from
  // 0.5 to 2 in x, 0.5 + 1.5 * 0.5 = 1.25, and from 0.5 to 3 in y, 0.5 + 2.5 * 0.5 = 1.75.
  PartPose half = clip.sample(t, 0.5f, false);
  EXPECT_FLOAT_EQ(half.alpha, 0.5f);
  EXPECT_EQ(half.ui_scale, (Vec3{1.25f, 1.75f, 1}));
  // An old clip, turning and moving only, leaves every interface value at rest.
  ASSERT_TRUE(parse_clip(kGoodClip, "good.json", "good", clip));
  PartPose rest = clip.sample(clip.tracks.at(0), 0, false);
  // The sum is 0, and so false, exactly when all three lists are empty.
  EXPECT_FALSE(clip.tracks[0].ui_offsets.size() + clip.tracks[0].ui_scales.size() + clip.tracks[0].alphas.size());
  EXPECT_EQ(rest.ui_offset, Vec3::zero());
  // The rest value of a scale is 1 and not 0, and the same goes for alpha: a track without these
  // channels must leave an element at its full size and fully visible.
  EXPECT_EQ(rest.ui_scale, (Vec3{1, 1, 1}));
  EXPECT_EQ(rest.alpha, 1.0f);
}

// The library is empty here, so the lookup returns null, and the message gives both the name asked
// for and the path where its file would belong.
TEST(AnimFiles, AnAssetThatDoesNotExistIsNamed) {
  AnimLibrary library;
  Status error;
  EXPECT_EQ(library.clip("walk", error), nullptr);
  EXPECT_EQ(error.message(), "no clip named 'walk' (no anim/clips/walk.json)");
}

}  // namespace
}  // namespace fd
