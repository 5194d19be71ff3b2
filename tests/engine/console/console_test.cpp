/*
 * Runs short console scripts against a small in-memory world and checks the exit status, the
 * printed output, the error text and what the world looks like afterwards. Status 0 means the
 * script ran through, 1 that an expectation did not hold, and 2 that the script could not be
 * carried out. Table-driven tests pass rows to a checker that builds a new world for each row, so
 * rows cannot influence one another. Tests that inspect the world afterwards keep their own and
 * use the run helper, while those that need special options or added commands construct the
 * console directly.
 */
#include "engine/console/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/store/store.h"
#include "tests/engine/console/console_world.h"

namespace fd {
namespace {

using probe_test::HouseWorld;
using probe_test::Lamp;
using probe_test::Panel;
using probe_test::Ticker;

// What one script run left behind. The status starts at -1, which no test here expects, so a
// result that was not filled in cannot pass for a success.
struct Outcomes {
  int status = -1;
  std::string out, err;
};

// Runs a script in a console made for this call but on the caller's world. World state therefore
// carries over from one call to the next on the same house, which several tests below use to run a
// script, look at the world and then run another.
Outcomes run(HouseWorld& house, const std::string& script, float dt = 1.0f / 60) {
  std::ostringstream out, err;
  ConsoleOptions options;
  options.dt = dt;
  // Messages start with this name and a line number, as in "test.fds:4:", so changing it breaks
  // the expected error texts in the tables.
  options.script_name = "test.fds";
  Console console(*house.world, out, err, options);
  Outcomes r;
  r.status = console.run(script);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// One table row, written as script, status, output, error. Output is compared whole, trailing
// newline included, while the error needs to match in part.
struct Case {
  std::string script;
  int status;
  std::string out;  // the whole standard output
  std::string err;  // a part of the error output ("" when it must be empty)
};

void check(const Case& c) {
  HouseWorld house;
  Outcomes r = run(house, c.script);
  EXPECT_EQ(r.status, c.status) << c.script << "\n" << r.err;
  EXPECT_EQ(r.out, c.out) << c.script;
  // An empty string is found in any text, so searching for it would prove nothing. It is compared
  // for equality instead, which makes a row without an error text also demand a silent error
  // stream.
  if (c.err.empty()) {
    EXPECT_EQ(r.err, "") << c.script;
  } else {
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.script << "\n" << r.err;
  }
}

// Shelf prints as active yet not active in the hierarchy, because the closet above it is inactive.
// A store key that was not set prints as 0, while printing the whole store lists just the keys it
// holds.
TEST(Console, PrintsObjectsFieldsAndSubjectsAsOneLineOfJson) {
  const Case cases[] = {
      {"print /Hall/Door",
       0,
       R"({"name":"Door","path":"/Hall/Door","active":true,"activeInHierarchy":true,"tag":"Untagged",)"
       R"("position":[1.0,0.0,0.0],"rotation":[0.0,0.0,0.0],"components":[{"type":"Lamp","enabled":true}]})"
       "\n",
       ""},
      {"print /Hall/Closet/Shelf", 0,
       R"({"name":"Shelf","path":"/Hall/Closet/Shelf","active":true,"activeInHierarchy":false,"tag":"Dust",)"
       R"("position":[0.0,0.0,0.0],"rotation":[0.0,0.0,0.0],"components":[{"type":"Lamp","enabled":true}]})"
       "\n",
       ""},
      {"print @Panel Panel.Zones\nprint /Yard Panel::Banner", 0, "[\"/Yard\",\"/Hall/Closet\"]\n7\n", ""},
      {"print scene\nprint timescale\nprint log", 0, "\"House\"\n1.0\n[]\n", ""},
      {"store set Coins 250\nprint store Coins\nprint store Unset\nprint store", 0, "250\n0\n{\"Coins\":250}\n", ""},
  };
  for (const Case& c : cases) check(c);
}

TEST(Console, ExpectationsHoldOrReportTheLineTheExpectedAndTheActual) {
  // The tolerance rows work on known values. Brightness 0.1 is 0.02 away from 0.12, inside 0.05.
  // The door at [1,0,0] is 1 away from [1,0,1], outside 0.5. The distance to the yard is about
  // 10.05, so it passes within 0.01 and fails "< 10". In the last row status 1 instead of 2 shows
  // that the bad target on the second line was not reached.
  const Case cases[] = {
      {"expect /Hall/Door Lamp.Brightness == 0.1", 0, "", ""},  // a float field against a decimal
      {"expect /Hall/Door Lamp.Brightness ~= 0.12 0.05", 0, "", ""},
      {"expect /Hall/Door Object.position == [1,0,0]", 0, "", ""},
      {"expect @Panel Panel.Light == @Lamp#2", 0, "", ""},  // a target where a reference is expected
      {"expect @Panel Panel.Steps[1].Enable == [null,\"@Lamp#1\"]", 0, "", ""},
      {"expect /Hall/Closet inactive\nexpect /Hall/Closet/Shelf inactive\nexpect /Yard active", 0, "", ""},
      {"expect /Hall/Door exists\nexpect /Hall/Attic gone", 0, "", ""},
      {"expect scene == House\nexpect scene != Menu\nexpect timescale >= 1", 0, "", ""},
      {"expect distance /Hall/Door /Yard ~= 10.05 0.01", 0, "", ""},
      {"frames 1\n\n# a comment\nexpect /Hall/Door Lamp.Brightness == 0.2", 1, "",
       "test.fds:4: expectation failed: expect /Hall/Door Lamp.Brightness == 0.2\n  expected: == 0.2\n  actual:   0.1\n"},
      {"expect /Hall/Door Object.position ~= [1,0,1] 0.5", 1, "", "expected: ~= [1,0,1] within 0.5"},
      {"expect @Panel Panel.Light == /Hall/Door", 1, "", "actual:   \"/Yard\""},
      {"expect /Hall/Closet/Shelf active", 1, "", "an ancestor is inactive"},
      {"expect /Hall/Door gone", 1, "", "actual:   exists: /Hall/Door"},
      {"expect scene == Menu", 1, "", "actual:   House"},
      {"expect store Coins > 0", 1, "", "actual:   0"},
      {"expect distance /Hall/Door /Yard < 10", 1, "", "expected: < 10"},
      // The run stops at the first failure: the unknown target after it is never reached.
      {"expect /Yard inactive\nprint /Nowhere", 1, "", "test.fds:1:"},
  };
  for (const Case& c : cases) check(c);
}

// Mistakes in the script itself give status 2, so a caller can tell them from a world that differs
// from what was expected. "expect @Sofa gone" belongs here too: a class that does not exist is an
// error, not an absent object, otherwise a misspelt name would make the expectation hold.
TEST(Console, ScriptErrorsExitWithTwoAndSayWhy) {
  // The large numbers sit past particular limits. 3000000000 is above the 32-bit signed maximum of
  // 2147483647, 18446744073709551616 is 2 to the power 64 and so one too many for an unsigned
  // 64-bit count, and 1e300 is finite as a double but does not fit in a float.
  const Case cases[] = {
      {"frames 1\njump /Hall", 2, "", "test.fds:2: error: unknown command \"jump\""},
      {"print /Nowhere", 2, "", "no root object \"Nowhere\""},
      {"expect /Nowhere active", 2, "", "no root object"},
      {"expect @Sofa gone", 2, "", "no component class \"Sofa\""},
      {"print /Hall Panel.Nope", 2, "", "Panel has no field \"Nope\""},
      {"print /Hall Lamp.Brightness", 2, "", "/Hall has no Lamp component"},
      {"set /Hall/Door Object.position [1,2]", 2, "", "[x, y, z]"},
      {"set /Hall/Door Lamp.Switches many", 2, "", "whole number"},
      {"expect /Hall/Door Object.name < 3", 2, "", "compares numbers"},
      {"expect /Hall/Door Object.name = Door", 2, "", "expected an operator"},
      {"expect /Hall/Door Lamp.Brightness ~= 0.1", 2, "", "tolerance"},
      {"expect /Hall/Door", 2, "", "usage"},
      {"expect nothing", 2, "", "neither a target nor something to expect"},
      {"print $unset", 2, "", "no $unset"},
      {"set /Hall/Door Lamp.Label $unset", 2, "", "no $unset"},
      {"load Cellar", 2, "", "scenes/Cellar.json: no such file"},
      {"frames -1", 2, "", "whole number"},
      {"frames 1.5", 2, "", "whole number"},
      {"seconds soon", 2, "", "expected a number"},
      {"axis Sideways 1", 2, "", "no axis \"Sideways\""},
      {"button Jump sideways", 2, "", "usage: button NAME down|up"},
      {"store set Coins 1.5", 2, "", "whole numbers"},
      {"store set Coins 3000000000", 2, "", "whole numbers"},
      {"store erase", 2, "", "usage: store set KEY N or store wipe"},
      {"dev maybe", 2, "", "usage: dev on|off"},
      {"clock advance -1", 2, "", "0 or more hours"},
      {"let 1x /Hall Object.name", 2, "", "a name is letters"},
      {"until /Yard active", 2, "", "usage: until CONDITION within S"},
      {"print \"unclosed", 2, "", "line 1: a quoted token is not closed"},
      // Numbers past what a count can hold are refused before they become one.
      {"frames 1e300", 2, "", "more than 100000000 frames at once"},
      {"frames 18446744073709551616", 2, "", "more than 100000000 frames at once"},
      {"until /Yard active within 1e30", 2, "", "at most 100000000 frames"},
      {"move /Hall/Door 1e300 0 0", 2, "", "inside the world (each coordinate within 10000 m"},
      {"key Wiggle down", 2, "", "no key \"Wiggle\""},
      {"set /Hall/Door Object.position.x 1e300", 2, "", "a number"},
      {"set /Hall/Door Object.position [0,1e300,0]", 2, "", "[x, y, z]"},
  };
  for (const Case& c : cases) check(c);
}

// Long tokens have to be shortened wherever a message quotes them, whether as a command, a number,
// a path, a key name or an expected value.
TEST(Console, ErrorsCutHugeTokensToAReadableLength) {
  const std::string huge(100000, 'q');
  // The last row gives 1 instead of 2, because a very long string is a valid value to compare
  // with; the comparison simply fails.
  const std::pair<std::string, int> cases[] = {{huge, 2},
                                               {"frames " + huge, 2},
                                               {"print /" + huge, 2},
                                               {"key " + huge + " down", 2},
                                               {"expect /Hall/Door Object.name == " + huge, 1}};
  for (const auto& [script, status] : cases) {
    HouseWorld house;
    Outcomes r = run(house, script);
    EXPECT_EQ(r.status, status) << r.err.substr(0, 200);
    // The bound is far below the 100000 characters of the token, so a message that quotes it in
    // full even once fails here. The failure texts are cut to 200 characters to keep the test log
    // readable if that happens.
    EXPECT_LT(r.err.size(), 3000u) << r.err.substr(0, 200);
    EXPECT_NE(r.err.find("qqq..."), std::string::npos) << r.err.substr(0, 200);
  }
}

// Running out of real time gives status 2, unlike running out of the simulated time after
// "within", which counts as a failed expectation and gives 1.
TEST(Console, UntilGivesUpAfterItsWallClockLimit) {
  HouseWorld house;
  std::ostringstream out, err;
  ConsoleOptions options;
  options.script_name = "test.fds";
  options.until_wall_seconds = 0.05;
  Console console(*house.world, out, err, options);
  // A condition that never holds, with a frame limit far beyond what the wall limit lets it reach.
  EXPECT_EQ(console.run("until log \"never\" within 1000000"), 2);
  EXPECT_NE(err.str().find("test.fds:1: error: until gave up after 0.05 s of wall-clock time"), std::string::npos)
      << err.str();
}

// These commands and conditions are known to the console but have nothing behind them until a
// facility registers its own. They must answer with this message and status 2, so that a script
// relying on them cannot appear to pass.
TEST(Console, CommandsOfFacilitiesNotBuiltSayWhatIsMissing) {
  const char* scripts[] = {"tap /Hall",          "screenshot shot.png",         "print camera",
                           "print sounds",       "print ads",                   "expect camera == /Hall",
                           "expect sound \"a\"", "expect nosound \"a\"",        "expect link \"https://x\"",
                           "expect nolink \"x\"", "expect event \"e\"",         "expect noevent \"e\"",
                           "expect ad small visible"};
  for (const char* script : scripts) {
    HouseWorld house;
    Outcomes r = run(house, script);
    EXPECT_EQ(r.status, 2) << script;
    EXPECT_NE(r.err.find(": not available in this build: "), std::string::npos) << script << "\n" << r.err;
  }
}

// Registering under a name that already has a placeholder takes its place, for commands and
// conditions alike. The handlers stay with the console, so the second run still uses them.
TEST(Console, AFacilityReplacesItsPlaceholderAndHearsLogClear) {
  HouseWorld house;
  std::ostringstream out, err;
  Console console(*house.world, out, err);
  std::vector<std::string> tapped;
  int cleared = 0;
  // The arguments leave out the command name, so a[0] is the target. The lambdas capture local
  // variables by reference, which is why those must live as long as the console may call them.
  console.add_command("tap", [&](Console& c, Console::Args a) {
    tapped.push_back(c.resolve(a[0]).object->path());
    return Outcome::done();
  });
  // One registered condition serves both "expect" and "until". The handler sees the text without
  // its quotes, so "click" in quotes and bare click compare equal.
  console.add_condition("sound", [](Console&, Console::Args a) {
    return a[0].text == "click" ? Outcome::done() : Outcome::failed("click", a[0].text);
  });
  console.add_log_clear([&] { ++cleared; });
  EXPECT_EQ(console.run("tap /Hall/Window\nexpect sound \"click\"\nuntil sound click within 1\nlog clear"), 0) << err.str();
  EXPECT_EQ(tapped, std::vector<std::string>{"/Hall/Window"});
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(console.run("expect sound \"bang\""), 1);
}

// The bad command stands on the last line, yet neither the frames nor the store change before it
// may take effect. This keeps a misspelt command from leaving a world half changed.
TEST(Console, UnknownCommandsAreFoundBeforeAnythingRuns) {
  HouseWorld house;
  Outcomes r = run(house, "frames 5\nstore set Ran 1\nfly away");
  EXPECT_EQ(r.status, 2);
  const auto* ticker = house.at("/Yard").get<Ticker>();
  ASSERT_NE(ticker, nullptr);
  EXPECT_EQ(ticker->Updates, 0);
  EXPECT_FALSE(house.world->store().has("Ran"));
}

// Seconds are turned into frames by rounding up, after allowing for float error. At 1/60, 0.51 s
// is 30.6 frames and becomes 31; at 0.1, 0.25 s is about 2.5 and becomes 3. Without the allowance,
// 50.000001 would become 51.
TEST(Console, FramesAndSecondsAdvanceWholeFrames) {
  struct Step {
    std::string script;
    float dt;
    int updates;
  };
  const Step steps[] = {
      {"frames 0", 1.0f / 60, 0},
      {"frames 7", 1.0f / 60, 7},
      {"seconds 0.5", 1.0f / 60, 30},
      {"seconds 0.51", 1.0f / 60, 31},
      {"seconds 1", 0.02f, 50},  // 1 / 0.02f is 50.000001: still 50 frames
      {"seconds 0.3", 0.1f, 3},
      {"seconds 0.25", 0.1f, 3},
      {"seconds 0", 0.1f, 0},
  };
  for (const Step& s : steps) {
    // The ticker counts updates from the start of its world, so a new house per step makes the
    // count equal the frames of that step.
    HouseWorld house;
    Outcomes r = run(house, s.script, s.dt);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto* ticker = house.at("/Yard").get<Ticker>();
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->Updates, s.updates) << s.script << " at dt " << s.dt;
  }
}

// The condition is tested before any frame is spent: the third line already holds and "within 0"
// adds no update. The fourth line waits its full 0.1 s, fails with status 1 and reports the time
// waited.
TEST(Console, UntilAdvancesFrameByFrameUntilTheConditionHolds) {
  HouseWorld house;
  // Ticker writes "ticked 30" at its 30th update.
  Outcomes r = run(house, "until log \"ticked 30\" within 1\nexpect @Ticker Ticker.Updates == 30\n"
                     "until @Ticker Ticker.Updates >= 30 within 0\nuntil /Hall/Door gone within 0.1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("test.fds:4: expectation failed"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(after 0.1 s)"), std::string::npos) << r.err;
  const auto* ticker = house.at("/Yard").get<Ticker>();
  ASSERT_NE(ticker, nullptr);
  EXPECT_EQ(ticker->Updates, 36);  // 30, then 6 more for 0.1 s
}

// A missing object or a null reference may still appear, so "until" keeps waiting and ends with
// status 1 when time runs out. An unknown component class is different: waiting cannot create it,
// so it is a script error with status 2.
TEST(Console, UntilWaitsForATargetThatDoesNotResolveYet) {
  HouseWorld house;
  house.at("/Yard").get<Ticker>()->Every = 0;
  // The window appears when the closet opens; until that it does not resolve.
  Outcomes r = run(house, "until /Hall/Closet/Shelf active within 0.05\n");
  EXPECT_EQ(r.status, 1);
  r = run(house, "until @Panel.Steps[1].Enable[0] exists within 0.05");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("is null"), std::string::npos) << r.err;
  r = run(house, "until /Garage exists within 0.05");
  EXPECT_EQ(r.status, 1) << r.err;
  r = run(house, "until @Garage exists within 0.05");
  EXPECT_EQ(r.status, 2) << r.err;
}

// Arguments are converted to the parameter's type or refused, and their number must match exactly.
// A quoted "3" is accepted as an int and a bare 42 as a string, but 2.5 and 99999999999 are not
// turned into an int.
TEST(Console, CallsOperationsWithArgumentsOfTheirKind) {
  // Dim lowers the brightness, which starts at 0.1: 0.05 leaves 0.05 and 1 leaves -0.9. Passing
  // the remembered brightness back must give exactly 0, so "let" may not lose digits. Count takes
  // 3 and then -1, leaving Switches at 2.
  const Case cases[] = {
      {"call /Hall/Door Lamp.Count 3\ncall /Hall/Door Lamp.Count -1\nexpect /Hall/Door Lamp.Switches == 2", 0, "", ""},
      {"call /Hall/Door Lamp.Dim 0.05\nexpect /Hall/Door Lamp.Brightness ~= 0.05 0.0001", 0, "", ""},
      {"call /Hall/Door Lamp.Dim 1\nexpect /Hall/Door Lamp.Brightness ~= -0.9 0.0001", 0, "", ""},
      {"call /Hall/Door Lamp.Flag true\nexpect /Hall/Door Lamp.Flagged == true", 0, "", ""},
      // Inactive objects and strings with blanks.
      {"call /Hall/Closet/Shelf Lamp.Rename \"top shelf\"\nexpect @Lamp#1 Lamp.Label == \"top shelf\"", 0, "", ""},
      {"call /Hall/Door Lamp.Rename 42\nexpect /Hall/Door Lamp.Label == \"42\"", 0, "", ""},
      {"call /Hall/Door Lamp.Toggle\nexpect log \"toggled Door\"\nlog clear\nexpect nolog \"toggled Door\"", 0, "", ""},
      {"let n /Hall/Door Lamp.Brightness\ncall /Hall/Door Lamp.Dim $n\nexpect /Hall/Door Lamp.Brightness == 0", 0, "", ""},
      {"call /Hall/Door Lamp.Count 2.5", 2, "", "takes int"},
      {"call /Hall/Door Lamp.Count \"3\"", 0, "", ""},
      {"call /Hall/Door Lamp.Count 99999999999", 2, "", "takes int"},
      {"call /Hall/Door Lamp.Flag yes", 2, "", "takes bool"},
      {"call /Hall/Door Lamp.Count", 2, "", "takes one argument (int), not 0"},
      {"call /Hall/Door Lamp.Toggle now", 2, "", "takes no argument, not 1"},
      {"call /Hall/Door Lamp.Explode", 2, "", "Lamp has no operation \"Explode\""},
      {"call /Hall/Door Panel.Toggle", 2, "", "no operation"},
      {"call /Hall/Window Lamp.Toggle", 2, "", "/Hall/Window has no Lamp component"},
      {"call /Hall/Door Toggle", 2, "", "Type.Operation"},
      {"call /Hall/Door Lamp.Relabel \"hall\" 7\nexpect /Hall/Door Lamp.Label == \"hall#7\"", 0, "", ""},
      {"call /Hall/Door Lamp.Relabel \"hall\"", 2, "", "takes 2 arguments (string, int), not 1"},
      {"call /Hall/Door Lamp.Relabel \"hall\" 7 8", 2, "", "takes 2 arguments (string, int), not 3"},
      {"call /Hall/Door Lamp.Relabel \"hall\" 0.5", 2, "", "takes int"},
  };
  for (const Case& c : cases) check(c);
}

// A remembered value keeps its kind when used as a whole word: a position fills all three
// coordinates of "move", and a reference or an object's path still finds the object after a
// rename. Inside quotes it becomes text, so "/Hall/$n" reads as "/Hall/Door" and a colour as its
// JSON list.
TEST(Console, SetMoveAndLetWorkWithTargetsAndRememberedValues) {
  const Case cases[] = {
      {"set @Panel Panel.Light @Lamp#1\nexpect @Panel Panel.Light == /Hall/Closet/Shelf", 0, "", ""},
      {"set @Panel Panel.Win null\nexpect @Panel.Win gone", 0, "", ""},
      {"set /Hall/Door Lamp.Label \"42\"\nexpect /Hall/Door Lamp.Label == \"42\"", 0, "", ""},
      {"set /Hall/Door Lamp.Switches \"42\"\nexpect /Hall/Door Lamp.Switches == 42", 0, "", ""},
      {"set @Panel Panel.Steps \"[{\\\"chatNum\\\": 3}]\"\nprint @Panel Panel.Steps", 0,
       "[{\"Enable\":[],\"chatNum\":3}]\n", ""},
      {"move /Yard 1 2 3\nexpect /Yard Object.position == [1,2,3]", 0, "", ""},
      {"move /Yard to /Hall/Door\nexpect distance /Yard /Hall/Door == 0", 0, "", ""},
      {"let p /Hall/Door Object.position\nmove /Yard $p\nexpect /Yard Object.position == $p", 0, "", ""},
      {"let x /Hall/Door Object.position.x\nmove /Yard $x 0 $x\nexpect /Yard Object.position == [1,0,1]", 0, "", ""},
      // A remembered reference follows its object: renamed, it is still the light.
      {"let l @Panel Panel.Light\nset $l Object.name Garden\nexpect @Panel Panel.Light == \"/Garden\"\n"
       "expect @Panel Panel.Light == $l",
       0, "", ""},
      {"let d /Hall/Door Object.path\nset /Hall/Door Object.name Gate\nexpect $d Object.name == Gate", 0, "", ""},
      {"let n /Hall/Door Object.name\nexpect /Hall/Door Object.path == \"/Hall/$n\"\nexpect log \"toggled $n\"", 1, "",
       "expected: a log line \"toggled Door\""},
      {"let z @Panel Panel.Steps[1].chatNum\nset @Panel Panel.Steps[0].chatNum $z\nexpect @Panel Panel.Steps[0].chatNum == 4",
       0, "", ""},
      {"let t @Panel Panel.Tint\nset /Hall/Door Lamp.Label \"tint $t\"\nprint /Hall/Door Lamp.Label", 0,
       "\"tint [1.0,0.5,0.0,1.0]\"\n", ""},
      {"move /Yard to /Nowhere", 2, "", "no root object"},
      {"move /Yard 1 2", 2, "", "usage: move"},
  };
  for (const Case& c : cases) check(c);
}

// Sets each switch one way, checks it, then sets it back in a second run on the same world, so a
// value that was already right by default cannot hide a command that does nothing.
TEST(Console, DrivesInputTheStoreAndTheApplicationsStanding) {
  HouseWorld house;
  auto clock_before = house.world->app().now();
  // The frame is needed for the input to show. The store is wiped between two writes: Coins must
  // be gone, while Level is there with the 4 written after the wipe.
  Outcomes r = run(house,
              "axis Horizontal -0.5\nbutton Jump down\nkey LeftShift down\nframes 1\n"
              "store set Level 3\nstore set Coins 20\nstore wipe\nstore set Level 4\n"
              "dev on\nnet online\napp background\napp blur\nclock advance 2.5");
  ASSERT_EQ(r.status, 0) << r.err;
  const World& w = *house.world;
  EXPECT_FLOAT_EQ(w.input().axis("Horizontal"), -0.5f);
  EXPECT_TRUE(w.input().button("Jump"));
  EXPECT_TRUE(w.input().key("LeftShift"));
  EXPECT_EQ(house.world->store().get("Level"), 4);
  EXPECT_FALSE(house.world->store().has("Coins"));
  EXPECT_TRUE(house.world->app().dev_keys());
  EXPECT_TRUE(house.world->app().online());
  EXPECT_FALSE(house.world->app().foreground());
  EXPECT_FALSE(house.world->app().focused());
  const auto* lamp = house.at("/Hall/Door").get<Lamp>();
  ASSERT_NE(lamp, nullptr);
  // Going to the background and losing focus are two commands, but together they must pause the
  // lamp once, not twice.
  EXPECT_EQ(lamp->Pauses, 1);
  // 2.5 hours are 150 minutes. The check is a lower bound, which leaves room for time that passes
  // during the run.
  EXPECT_GE(house.world->app().now() - clock_before, std::chrono::minutes(150));

  r = run(house, "button Jump up\nkey LeftShift up\nframes 1\ndev off\nnet offline\napp foreground\napp focus");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(w.input().button("Jump"));
  EXPECT_FALSE(w.input().key("LeftShift"));
  EXPECT_FALSE(house.world->app().dev_keys());
  EXPECT_FALSE(house.world->app().online());
  EXPECT_TRUE(house.world->app().foreground());
  EXPECT_TRUE(house.world->app().focused());
}

// A press waits in the world, not in the console: the first run ends without a frame and shows
// nothing, and a frame run by a second console then delivers it as a new press.
TEST(Console, InputShowsFromTheNextFrameOn) {
  HouseWorld house;
  ASSERT_EQ(run(house, "button Jump down").status, 0);
  EXPECT_FALSE(house.world->input().button("Jump"));
  ASSERT_EQ(run(house, "frames 1").status, 0);
  EXPECT_TRUE(house.world->input().button_went_down("Jump"));
}

// Loading takes effect at once, so the next line already sees the new scene without a frame in
// between. The ticker count of 0 and then 1 shows that the load itself runs no update.
TEST(Console, LoadReplacesTheSceneBeforeItsFirstFrame) {
  HouseWorld house;
  Outcomes r = run(house, "load Empty\nexpect scene == Empty\nexpect /Hall gone\nload House\nexpect @Ticker Ticker.Updates == 0\n"
                     "frames 1\nexpect @Ticker Ticker.Updates == 1");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace fd
