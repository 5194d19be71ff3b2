/*
 * Drives the game's command line from end to end inside the test process. The fixture's run parses
 * an argument list, calls run_game with string streams in place of the standard ones, and returns
 * the exit status with both outputs. The tests get a temporary folder each, which holds the store
 * unless the arguments name another, so runs within one test share saved values and different
 * tests do not. Status 2 goes with an unusable script, scene or assets folder, status 1 with a
 * failed expectation, a missing display or a scene that does not load. The status is usually
 * checked together with a piece of the error text, so a run that fails for another reason does not
 * pass.
 */
#include "app/game_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fd {
namespace {

namespace fs = std::filesystem;

// What one run left behind. The status starts at -1, which no test expects, so a value that was
// not filled in cannot pass for a result.
struct Result {
  int status = -1;
  std::string out, err;
};

class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("fd_game_app_" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left, so that a stale store cannot
    // supply values to this test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs with the fixtures' assets and a store of this test unless the arguments say otherwise.
  Result run(std::vector<std::string> args, const std::string& stdin_text = "") {
    // The stream lives until the inner run has returned, which matters because that overload takes
    // it by reference.
    std::istringstream in(stdin_text);
    return run(std::move(args), in);
  }
  Result run(std::vector<std::string> args, std::istream& in) {
    bool has_assets = false, has_store = false;
    for (const auto& a : args) {
      // A prefix match, so an argument with its value in the same string, in the form
      // --assets=folder, counts as given too.
      has_assets = has_assets || a.starts_with("--assets");
      has_store = has_store || a.starts_with("--store");
    }
    if (!has_assets) args.insert(args.end(), {"--assets", FD_TEST_FIXTURES});
    if (!has_store) args.insert(args.end(), {"--store", (dir / "store.db").string()});
    CommandLine options;
    // Parsing goes through the real parser, so a test's arguments are checked as a player's would
    // be. A failure is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    Status st = parse_command_line(args, options);
    EXPECT_TRUE(st) << st.message();
    std::ostringstream out, err;
    Result r;
    r.status = run_game(options, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  void write(const fs::path& path, const std::string& text) {
    // An ofstream does not create folders, so the parent has to exist first. The unnamed stream
    // closes at the end of its statement, which puts the text on disk before the next run reads
    // it.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  fs::path dir;
};

TEST_F(GameAppTest, AScriptStartsInTheSplashAndPrintsToStandardOutput) {
  Result r = run({"--script", "-"}, "expect scene == Splash\nprint /FixtureStart Object.name\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Both outputs are compared whole: one stray line on either stream fails the test. The printed
  // name comes with its quotes.
  EXPECT_EQ(r.out, "\"FixtureStart\"\n");
  EXPECT_EQ(r.err, "");
}

// Standard input that never ends: "frames 1" lines, one failing expect after the first hundred, then
// "frames 1" again for as long as anyone reads. It counts the lines it has handed out.
class EndlessScript : public std::streambuf {
 public:
  size_t lines_served = 0;

 protected:
  // The stream calls this when its buffer is used up. As each call supplies one line, lines_served
  // tells how far the reader has got, to the line.
  int_type underflow() override {
    // A bound only so that a reader that wants it all ends at last instead of filling the memory.
    if (lines_served == kGiveUpAt) return traits_type::eof();
    // The count goes up before the comparison, so the first line is number 1 and the failing one
    // is number 101, the number the error message must show.
    line_ = ++lines_served == 101 ? "expect scene == Elsewhere\n" : "frames 1\n";
    // setg keeps pointers into line_, so the text has to be a member that outlives this call. It
    // is replaced when the reader has consumed all of it.
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_[0]);
  }

 private:
  static constexpr size_t kGiveUpAt = 2'000'000;
  std::string line_;
};

TEST_F(GameAppTest, AScriptOnStandardInputRunsLineByLineAsItComes) {
  EndlessScript script;
  std::istream in(&script);
  Result r = run({"--script", "-"}, in);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("stdin:101: expectation failed"), std::string::npos) << r.err;
  // The run stopped at the failed line without reading far past it.
  EXPECT_LT(script.lines_served, 110u);
}

TEST_F(GameAppTest, ScriptStatusesAndFilesPassThrough) {
  // A run starts in Splash, so expecting Menu fails on the first line. That is a failed
  // expectation with status 1, while the unknown command below gives 2.
  write(dir / "fails.fds", "expect scene == Menu\n");
  Result r = run({"--script", (dir / "fails.fds").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("fails.fds:1: expectation failed"), std::string::npos) << r.err;
  r = run({"--headless", "--script", "-"}, "bogus\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("stdin:1: error: unknown command"), std::string::npos) << r.err;
}

TEST_F(GameAppTest, TheStoreKeepsWhatAScriptWroteForTheNextRun) {
  // An ASSERT, because the second run proves nothing unless the first one wrote. Both use store.db
  // in this test's folder, and the value has to be in that file once the first run returns.
  ASSERT_EQ(run({"--script", "-"}, "store set Level 6\n").status, 0);
  Result r = run({"--script", "-"}, "expect store Level == 6\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(GameAppTest, ADamagedStoreIsMovedAsideWithAMessageAndTheRunGoesOn) {
  write(dir / "store.db", "this is not a database, but someone's bytes");
  // Level reads 0 because the replacement store starts empty, and the set shows that it can be
  // written to.
  Result r = run({"--script", "-"}, "expect store Level == 0\nstore set Level 1\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("familydays: "), std::string::npos);
  EXPECT_NE(r.err.find(".corrupt-"), std::string::npos) << r.err;
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Compares just the start of the name; what follows the prefix is left open.
    kept = kept || entry.path().filename().string().starts_with("store.db.corrupt-");
  }
  EXPECT_TRUE(kept);
}

TEST_F(GameAppTest, BadStartingPointsAreReportedWithTheirExitStatus) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  // The /tmp case names something that exists but is a folder, which must be told apart from a
  // script that is missing.
  const Case cases[] = {
      {{"--script", "-", "--scene", "console_nowhere"}, 2, "cannot start in scene \"console_nowhere\""},
      {{"--script", "/no/such/script.fds"}, 2, "cannot read the script /no/such/script.fds"},
      {{"--script", "/tmp"}, 2, "is a folder"},
      {{"--script", "-", "--assets", "/no/such/assets"}, 2, "the assets folder /no/such/assets does not exist"},
  };
  for (const Case& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(GameAppTest, AnotherStartSceneCanBeChosen) {
  // Looking for an object as well as the scene's name shows that its contents were loaded.
  Result r = run({"--script", "-", "--scene", "console_rooms"}, "expect scene == console_rooms\nexpect /House exists\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(GameAppTest, WithoutADisplayAWindowedRunSaysSoAndAHeadlessRunPlays) {
  // No display for this test, whatever the machine has: a window must not open here.
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  // Copied into a string, since the pointer from getenv need not stay valid once the environment
  // is changed below.
  std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Result r = run({"--dt", "0.1"});
  // Put back before the checks, so later tests in this process find the display they had. Unset
  // and empty both became the empty string above, so neither is restored.
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no display to open a window on"), std::string::npos) << r.err;
  r = run({"--headless", "--dt", "0.1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST_F(GameAppTest, CheckScenesSaysOkOrNamesTheFirstProblem) {
  fs::path assets = dir / "assets";
  // A scenes folder of this test's own, so the result depends on the files written here and not on
  // the fixtures.
  write(assets / "scenes" / "Good.json", R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})");
  Result r = run({"--check-scenes", "--assets", assets.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "OK\n");
  // Good.json stays beside it, so the error has to pick out the right file.
  write(assets / "scenes" / "Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})");
  r = run({"--check-scenes", "--assets", assets.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Broken.json"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(GameAppTest, BakeNavigationWritesEveryWalkableScenesMeshAndOnlyThose) {
  fs::path assets = dir / "assets", into = dir / "navmesh";
  write(assets / "scenes" / "Splash.json", R"({"objects": [{"name": "Start"}]})");
  write(assets / "scenes" / "Yard.json", R"({"objects": [{"name": "Floor", "position": [0, -0.5, 0],
      "components": [{"type": "NavSurface", "area": "walkable", "size": [20, 1, 20]}]}]})");
  // Stands for the output of an earlier bake, which a new bake into the same folder must clear
  // away.
  write(into / "0000000000000001.bin", "a mesh of an older build");
  Result r = run({"--bake-navigation", into.string(), "--assets", assets.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(into)) files.push_back(e.path().filename().string());
  // Must hold before files[0] is read below. One file could still be the stale one; the check that
  // the output names it rules that out.
  ASSERT_EQ(files.size(), 1u) << "the older mesh is gone, the splash has none";
  EXPECT_NE(r.out.find("Yard: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(files[0]), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Splash"), std::string::npos) << r.out;

  // A scene that does not load stops the bake with its name and a failing status.
  write(assets / "scenes" / "Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})");
  r = run({"--bake-navigation", into.string(), "--assets", assets.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Broken"), std::string::npos) << r.err;
}

TEST_F(GameAppTest, FirstFrameTimeSaysWhenTheFirstFrameCameAndEndsTheRunThere) {
  // Headless, a run would play 10 s of game time; with the option it ends after one frame.
  Result r = run({"--headless", "--first-frame-time", "--store", (dir / "s.db").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // The game's own informational lines may come first.
  size_t line = r.out.find("first frame ");
  ASSERT_NE(line, std::string::npos) << r.out;
  double after = -1, at = -1;
  // Scanning starts at the line found above, past any earlier output. The result 2 means that both
  // numbers were converted.
  ASSERT_EQ(std::sscanf(r.out.c_str() + line, "first frame %lf ms after the start, at monotonic %lf ms", &after, &at),
            2)
      << r.out;
  EXPECT_GT(after, 0);
  double now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  EXPECT_LE(at, now) << "a reading of the same clock, taken before this one";
  // The lower bound catches a wrong unit or clock. With now at 5,000,000 ms the reading must lie
  // above 4,940,000, so the same moment given in seconds, 5,000, would fail.
  EXPECT_GT(at, now - 60000);
}

// A missing assets folder stops an ordinary run with status 2, so a 0 here shows that these
// options are answered before the folder matters.
TEST_F(GameAppTest, HelpAndVersionNeedNothingElse) {
  Result r = run({"--help", "--assets", "/no/such/assets"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("usage: familydays"), std::string::npos);
  r = run({"--version", "--assets", "/no/such/assets"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("familydays ") + FD_VERSION + "\n");
}

}  // namespace
}  // namespace fd
