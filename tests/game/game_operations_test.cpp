// Every operation the game's classes offer to buttons, timers and other components can also be called
// from outside with its arguments (the console's `call`): the whole list of them, by class, with the
// kind of each argument, and the calls of several arguments reaching the component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/all_types.h"
#include "engine/scene/type_info.h"
#include "engine/store/store.h"
#include "game/cutscenes/eye_cut_scene.h"
#include "game/core/cl_progress.h"
#include "game/core/stored_keys.h"
#include "tests/game/core/level_flow_world.h"

namespace fd {
namespace {

using A = ArgKind;

// Checks a hand-written table of classes, operation names and argument kinds against the registry
// that register_all_types fills, then calls two of the operations with several arguments on live
// components. The table test needs no world: it finds the class, then the operation, and compares
// what is registered with the row. The fixture further down takes the same path at run time, from
// a component's type through find_op to call_args, and its tests look for the arguments' effect in
// the component or the store.
struct Operation {
  const char* type;
  const char* name;
  // In the order the call takes them; empty for an operation without arguments.
  std::vector<ArgKind> args;
};

// Turns a list of kinds into text, so that a mismatch prints readable names instead of raw enum
// values. No arguments give "()", and two give both names with a comma between them.
std::string kinds(const std::vector<ArgKind>& args) {
  std::string s;
  // The separator goes in front of each name but the first, which is recognised by the string
  // still being empty.
  for (ArgKind k : args) s += std::string(s.empty() ? "" : ", ") + arg_kind_name(k);
  return "(" + s + ")";
}

// Goes from the table to the registry, so an operation is covered only if it has a row here.
// Adding one to a class means adding its row, and renaming one or changing its arguments means
// changing the row with it.
TEST(GameOperations, EveryOperationIsRegisteredWithTheArgumentsItTakes) {
  const Operation operations[] = {
      {"GameManager", "LevelRequirement", {}},
      {"GameManager", "LevelPositions", {}},
      {"GameManager", "LevelInstructions", {}},
      {"GameManager", "StartOk", {}},
      {"GameManager", "LevelInfo", {}},
      {"GameManager", "InfoOk", {}},
      {"GameManager", "LetsView", {}},
      {"GameManager", "LevelComplete", {}},
      {"GameManager", "failLevel", {}},
      {"GameManager", "NextLevel", {}},
      {"GameManager", "Restart", {}},
      {"GameManager", "Home", {}},
      {"GameManager", "HomeSuccess", {}},
      {"GameManager", "rateUs", {}},
      {"GameManager", "NoRate", {}},
      {"GameManager", "GuiOn", {}},
      {"GameManager", "GuiOff", {}},
      {"GameManager", "CharacterControls", {}},
      {"GameManager", "CharacterControlsOff", {}},
      {"GameManager", "CarControls", {}},
      {"GameManager", "PlayerCar", {}},
      {"GameManager", "MapOff", {}},
      {"GameManager", "PauseMenu", {}},
      {"GameManager", "Resume", {}},
      {"GameManager", "ButtonClick", {}},
      {"GameManager", "ButtonNewClick", {}},
      {"GameManager", "ImageFade", {}},
      {"GameManager", "EyeBlinkCutScene", {A::String, A::Float}},
      {"GameManager", "CutSceneManagement", {}},
      {"CLProgress", "UpdateLevel", {A::String, A::Int}},
      {"MainMenu", "PlayLevel", {}},
      {"MainMenu", "ShowExitCanvas", {}},
      {"MainMenu", "NOExit", {}},
      {"MainMenu", "YesExit", {}},
      {"MainMenu", "RateUS", {}},
      {"MainMenu", "MoreGames", {}},
      {"MainMenu", "Reset", {}},
      {"CLManager", "LevelSelecter", {A::Int}},
      {"CLManager", "LevelSelect", {A::Int}},
      {"CLManager", "back", {}},
      {"CLManager", "reset", {}},
      {"CLManager", "ButtonClick", {}},
      {"CLManager", "AnimOff", {}},
      {"CLManager", "TextOn", {}},
      {"CharacterControls", "SettingPopUp", {}},
      {"CharacterControls", "ControlsChange", {A::Int}},
      {"CharacterControls", "ControlsOk", {}},
      {"SuccessBanner", "BannerLink", {}},
      {"PlayerControl", "RunFast", {}},
      {"PlayerControl", "abc", {}},
      {"PlayerRotate", "abc", {}},
      {"PlayerAnimationC", "AnimationSpeedSet", {}},
      {"PlayerAnimationC", "AnimPlay", {}},
      {"RPGCamera", "ClampAngle", {A::Float, A::Float, A::Float}},
      {"CarPlayer", "EnterInCar", {}},
      {"CarPlayer", "EnteringInCar", {}},
      {"CarPlayer", "OutOfCar", {}},
      {"CarPlayer", "Freeze", {}},
      {"CarPlayer", "EnterInTruck", {}},
      {"PlayerTexture", "FatherTexture", {A::Int}},
      {"PlayerTexture", "MotherTexture", {A::Int}},
      {"PlayerTexture", "SonTexture", {A::Int}},
      {"PlayerTexture", "DaughterTexture", {A::Int}},
      {"PlayerTexture", "AllPlayersTextures", {A::Int, A::Int, A::Int, A::Int}},
      {"SelectCar", "CatTexture", {A::Int}},
      {"InAppPurchase", "NextCar", {}},
      {"InAppPurchase", "PrevCar", {}},
      {"InAppPurchase", "BuyCar", {}},
      {"InAppPurchase", "SelectCar", {}},
      {"InAppPurchase", "UpdateVehiclePrice", {}},
      {"InAppPurchase", "UpdateGuiButtons", {}},
      {"InAppPurchase", "NotEnoughCoinsPanelOff", {}},
      {"InAppPurchase", "WatchVideo", {}},
      {"MoneyManagement", "UpdateDisplay", {}},
      {"MoneyManagement", "GetMoney", {}},
      {"MoneyManagement", "SetMoney", {A::Int}},
      {"MoneyManagement", "ChangeMoney", {A::Int}},
      {"MoneyManagement", "PlayAudio", {A::Int}},
      {"DoorManager", "OpenDoorProccess", {}},
      {"DoorManager", "PlayerWalk", {}},
      {"DoorManager", "CloseDoor", {}},
      {"OutsideDoor", "OpenDoorProccess", {}},
      {"OutsideDoor", "EnableObjects", {}},
      {"OutsideDoor", "DisableObjects", {}},
      {"OutsideDoor", "JustEnableDisables", {}},
      {"OutsideDoor", "CloseImmediate", {}},
      {"InsideDoor", "OpenDoorProccess", {}},
      {"InsideDoor", "EnableObjects", {}},
      {"InsideDoor", "DisableObjects", {}},
      {"InsideDoor", "JustEnableDisables", {}},
      {"InsideDoor", "CloseImmediate", {}},
      {"OpenDoor", "Enables", {}},
      {"OpenDoor", "Disables", {}},
      {"CloseDoor", "Enables", {}},
      {"CloseDoor", "Disables", {}},
      {"OpenCloseDoor", "Enables", {}},
      {"OpenCloseDoor", "Disables", {}},
      {"Checkpoint", "Enable", {}},
      {"Checkpoint", "Disable", {}},
      {"ChangePosition", "Enable", {}},
      {"ChangePosition", "Disable", {}},
      {"MapMarkerOnOff", "EnableObjects", {}},
      {"MapMarkerOnOff", "DisableObjects", {}},
      {"OnOff", "KroOnOff", {}},
      {"FootBall", "FatherToDaughter", {}},
      {"FootBall", "FatherToSon", {}},
      {"BuyFood", "BuyTheFood", {A::Int}},
      {"KitchenTask", "Enable", {}},
      {"KitchenTask", "Disable", {}},
      {"KitchenTask", "LateEnables", {}},
      {"KitchenTask", "LateDisables", {}},
      {"KitchenTask", "RideAgain", {}},
      {"PickTray", "Enables", {}},
      {"PickTray", "Disables", {}},
      {"PickTray", "EnableDisables", {}},
      {"ClassScheduleOk", "ClassOk", {}},
      {"ClassScheduleOk", "EnableObjects", {}},
      {"ClassScheduleOk", "DisableObjects", {}},
      {"ATMCashProccess", "BuyEnglishBook", {A::Int}},
      {"ATMCashProccess", "BuyScienceNotes", {A::Int}},
      {"ATMCashProccess", "WatchVideo", {}},
      {"ATMCashProccess", "NoVideo", {}},
      {"PrepareTest", "NextQuestion", {}},
      {"PrepareTest", "AllQuestionsAgain", {}},
      {"PrepareTest", "ReadyForTest", {}},
      {"QuizSession", "IndexNumber", {A::Int}},
      {"QuizSession", "AnswerGiven", {A::Bool}},
      {"QuizSession", "GiveIdea", {}},
      {"FruitTest", "TestAnswers", {A::Bool}},
      {"SafaiProgram", "EnableObjects", {}},
      {"SafaiProgram", "DisableObjects", {}},
      {"SafaiProgram", "AgainSafai", {}},
      {"SitHere", "EnableObjects", {}},
      {"SitHere", "DisableObjects", {}},
      {"DoTheDance", "Dance", {}},
      {"RaceStarter", "LetsRun", {}},
      {"RacerJump", "RaceStarted", {}},
      {"BirthdayFinish", "Enables", {}},
      {"BirthdayFinish", "Disables", {}},
      {"LevelFinisher", "Enables", {}},
      {"LevelFinisher", "Disables", {}},
      {"CutSceneManager", "SceneOn", {}},
      {"CutScenes", "StartCutScene", {}},
      {"UpdatedCutScene", "EnableStart", {}},
      {"UpdatedCutScene", "DisableStart", {}},
      {"UpdatedCutScene", "EnableLast", {}},
      {"UpdatedCutScene", "DisableLast", {}},
      {"UseEyeCut", "Enables", {}},
      {"UseEyeCut", "Disables", {}},
      {"CarDropCutScene", "Enable", {}},
      {"CarDropCutScene", "Disable", {}},
      {"ChatBox", "LevelStatements", {}},
      {"ChatBox", "WorkingDialogues", {}},
      {"ChatBox", "DialoguesEnd", {}},
      {"ChatBox", "BoxOff", {}},
      {"T_Text", "ButtonClick", {}},
      {"Tutorial", "chaloOk", {}},
      {"OtherDestinations", "SonPositionAssign", {}},
      {"OtherDestinations", "DaughterPositionAssign", {}},
      {"OtherDestinations", "FatherPositionAssign", {}},
      {"OtherDestinations", "MotherPositionAssign", {}},
      {"OtherPositions", "SonPositionAssign", {}},
      {"OtherPositions", "DaughterPositionAssign", {}},
      {"OtherPositions", "FatherPositionAssign", {}},
      {"OtherPositions", "MotherPositionAssign", {}},
      {"AdManager", "ShowAppOpenAd", {}},
      {"AdManager", "ShowInterstitial", {}},
      {"AdManager", "Add1", {}},
      {"AdManager", "Add2", {}},
      {"AdManager", "ShowLoadingBanner", {}},
      {"AdManager", "HideLoadingBanner", {}},
      {"AdManager", "ShowSuccessBanner", {}},
      {"AdManager", "HideSuccessBanner", {}},
      {"AdManager", "ShowSmallBanner", {}},
      {"AdManager", "HideSmallBanner", {}},
      {"AdManager", "ShowSettingBanner", {}},
      {"AdManager", "HideSettingBanner", {}},
      {"AdManager", "RateUs", {}},
      {"AdManager", "MoreGames", {}},
      {"AdManager", "IsInternetConnection", {}},
      {"AdManager", "DestroyAppOpenAd", {}},
      {"AdManager", "RequestBanner", {}},
      {"AdManager", "RequestBannerLoading", {}},
      {"AdManager", "RequestSuccessBanner", {}},
      {"AdManager", "RequestLowInterstitial", {}},
      {"AdManager", "RequestHighInterstitial", {}},
      {"AdManager", "RequestAndLoadAppOpenAd", {}},
      {"AdManager", "InitializeAds", {}},
      {"AdManager", "OnAppStateChanged", {A::String}},
  };
  // A registry of its own, filled before the first lookup. No component is created, so only the
  // registration is tested here, not what the operations do.
  TypeRegistry registry;
  register_all_types(registry);
  for (const Operation& o : operations) {
    // Names the row in each failure below, since the checks on kinds and callables do not say
    // which operation they belong to.
    SCOPED_TRACE(std::string(o.type) + "." + o.name);
    const TypeInfo* type = registry.find(o.type);
    // Fatal, because type is dereferenced next; a missing class therefore ends the test and the
    // rows after it go unchecked. The same holds for a missing operation below.
    ASSERT_NE(type, nullptr) << "no class " << o.type;
    const OpInfo* op = type->find_op(o.name);
    ASSERT_NE(op, nullptr) << o.type << " has no operation " << o.name;
    // Compares number, order and kind at once: {String, Int} does not match {Int, String}, nor
    // {String} alone.
    EXPECT_EQ(kinds(op->args), kinds(o.args));
    // Required of every row, even those without arguments, since this is the way in that takes a
    // whole argument list.
    EXPECT_TRUE(bool(op->call_args));
    // Those of one argument at most are what buttons and delayed calls reach.
    if (o.args.size() <= 1) {
      // Operations with more arguments, such as ClampAngle with three floats, skip this block and
      // are held to call_args alone.
      EXPECT_TRUE(bool(op->call));
      // The single kind must agree with the list: None for an empty one, otherwise its first
      // entry. The empty case is tested first because args[0] would then be out of range.
      EXPECT_EQ(op->arg, o.args.empty() ? ArgKind::None : o.args[0]);
    }
  }
}

}  // namespace

namespace level_flow_test {
namespace {

// Adds a call by name to the level fixture, so that the tests reach an operation through its
// registration and not through the C++ method.
class OperationsOfSeveralArguments : public LevelFlow {
 protected:
  // Returns void because gtest's fatal assertions need that. A failed one leaves only this helper,
  // so the calling test runs on and its own checks may fail as well.
  void call(Component& c, const char* op, std::vector<OpArg> args) {
    const OpInfo* info = c.type().find_op(op);
    ASSERT_NE(info, nullptr) << op;
    // Only the number of arguments is compared before the call; their kinds are up to the caller,
    // who must pass them in the registered order.
    ASSERT_EQ(info->args.size(), args.size()) << op;
    info->call_args(c, args);
  }
};

TEST_F(OperationsOfSeveralArguments, TheEyeBlinkGetsItsStatementAndTime) {
  open_level(13);
  gm().StartOk();
  // The blink must be off beforehand, or finding it active later would prove nothing about the
  // call.
  ASSERT_FALSE(active(gm().EyeCutScene));
  call(gm(), "EyeBlinkCutScene", {std::string("Bath Time..."), 2.5f});
  EXPECT_TRUE(active(gm().EyeCutScene));
  EyeCutScene& blink = part<EyeCutScene>(gm().EyeCutScene);
  // Both values are read back from the component that the call switched on, which shows that the
  // text and the time each reached their own field.
  EXPECT_EQ(blink.Statement, "Bath Time...");
  EXPECT_FLOAT_EQ(blink.TextTime, 2.5f);
}

// UpdateLevel is given the level just finished and stores the one after it, under the key passed
// in and, when that is higher, as the unlock mark too.
TEST_F(OperationsOfSeveralArguments, TheProgressRecorderStoresTheNextLevelAndRaisesTheUnlockMark) {
  open_level(4);
  CLProgress& progress = must(gm().get_component<CLProgress>());
  call(progress, "UpdateLevel", {std::string(keys::Level), 6});
  // 6 was passed, so 7 is stored, and the mark rises to the same number.
  EXPECT_EQ(store().get(keys::Level), 7);
  EXPECT_EQ(store().get(keys::SavedLevel), 7);
  // The unlock mark never goes down.
  call(progress, "UpdateLevel", {std::string(keys::Level), 2});
  // Replaying an earlier level does move the current level back: 2 was passed, so 3 replaces the
  // 7.
  EXPECT_EQ(store().get(keys::Level), 3);
  // 3 is below the 7 already reached, so the mark keeps its value.
  EXPECT_EQ(store().get(keys::SavedLevel), 7);
}

}  // namespace
}  // namespace level_flow_test
}  // namespace fd
