/*
 * Exercises parse_command_line with lists it must accept and lists it must refuse, and checks that
 * usage_text covers the options. Each test hands over the words without a program name, then reads
 * either the filled CommandLine or the message of the Status. Refusals are matched by a fragment
 * of that message, so rewording an error can fail a test here even when the parsing is unchanged.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

// One CommandLine serves all the parses, so the test also shows that each parse starts from the
// defaults: the empty list at the end must find online, script and store unset and dt back at 1/60
// after earlier parses filled them.
TEST(CommandLine, ReadsEveryOptionInBothForms) {
  CommandLine c;
  // The value follows either as the next word ("--seed", "42") or after an equals sign
  // ("--dt=0.05"). A lone "-" counts as a value for --script although it starts with a dash.
  ASSERT_TRUE(parse_command_line({"--headless", "--script", "-", "--store=/tmp/s.db", "--seed", "42", "--online",
                                  "--dt=0.05", "--scene", "Menu", "--dev", "--assets", "/a", "--bake-navigation=/n",
                                  "--first-frame-time"},
                                 c));
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.script, "-");
  EXPECT_EQ(c.store, "/tmp/s.db");
  EXPECT_EQ(c.seed, 42u);
  EXPECT_EQ(c.online, true);
  EXPECT_FLOAT_EQ(c.dt, 0.05f);
  EXPECT_EQ(c.scene, "Menu");
  EXPECT_TRUE(c.dev);
  EXPECT_EQ(c.assets, "/a");
  EXPECT_EQ(c.bake_navigation, "/n");
  EXPECT_TRUE(c.first_frame_time);
  EXPECT_FALSE(c.check_scenes);
  EXPECT_FALSE(c.monkey.has_value());

  ASSERT_TRUE(parse_command_line({"--monkey=90.5", "--seed", "3"}, c));
  EXPECT_EQ(c.monkey, 90.5);

  // Here the word after --autoplay is its level list; in the next parse an option follows
  // directly, so the list is left out and --rounds is still read.
  ASSERT_TRUE(parse_command_line({"--headless", "--autoplay", "0-19", "--rounds", "10"}, c));
  EXPECT_EQ(c.rounds, 10);
  ASSERT_TRUE(parse_command_line({"--autoplay", "--rounds=1"}, c));
  EXPECT_EQ(c.rounds, 1);

  ASSERT_TRUE(parse_command_line({"--offline", "--check-scenes", "--help", "--version"}, c));
  // online has three states: true, false, and no value when neither option is given.
  EXPECT_EQ(c.online, false);
  EXPECT_TRUE(c.check_scenes && c.help && c.version);

  // --window is accepted because --script comes with it, and --fps and --frame-log because there
  // is a window; the refusal cases below drop one or the other. A --max-fps of 0 is valid, while
  // --render-scale must be above 0.
  ASSERT_TRUE(parse_command_line({"--script=s.fds", "--window", "--fps", "--no-vsync", "--frame-log", "f.log",
                                  "--render-scale=0.5", "--max-fps", "0", "--shading", "full"},
                                 c));
  EXPECT_TRUE(c.window && c.fps && !c.vsync);
  EXPECT_EQ(c.frame_log, "f.log");
  EXPECT_FLOAT_EQ(c.render_scale, 0.5f);
  EXPECT_FLOAT_EQ(c.max_fps, 0);
  // "full" is stored as 0, the negative of what the field's name asks.
  EXPECT_EQ(c.cheap_shading, 0);

  ASSERT_TRUE(parse_command_line({}, c));
  EXPECT_FALSE(c.online.has_value());
  EXPECT_TRUE(c.vsync);
  EXPECT_FALSE(c.bench_window.has_value());
  EXPECT_FLOAT_EQ(c.dt, 1.0f / 60);
  EXPECT_FALSE(c.script || c.store || c.scene || c.assets || c.bake_navigation || c.first_frame_time);
  EXPECT_FALSE(c.rounds.has_value());
}

TEST(CommandLine, RefusesBadOptionsAndValuesNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Several values are here because a plain conversion would let them through: "-1" can wrap to a
  // huge unsigned number, "12x" starts with a good one, and twenty nines exceed 64 bits. "nan"
  // compares false with both ends of a range, so a test for being outside it would miss it.
  // "1e300" is finite and positive yet refused, so --monkey has an upper bound too.
  const Case cases[] = {
      {{"--fast"}, "unknown option --fast"},
      {{"-h"}, "unknown option -h"},
      {{"level1"}, "unexpected argument \"level1\""},
      {{"--script"}, "option --script expects a script file"},
      {{"--store="}, "option --store expects the path of the store file, not an empty text"},
      {{"--seed", "-1"}, "option --seed expects a whole number"},
      {{"--seed", "12x"}, "option --seed expects a whole number"},
      {{"--seed", "99999999999999999999"}, "option --seed expects a whole number"},
      {{"--dt", "0"}, "option --dt expects seconds per frame, more than 0 and at most 0.1, not \"0\""},
      {{"--dt", "-0.01"}, "option --dt expects"},
      {{"--dt", "0.5"}, "option --dt expects"},
      {{"--dt", "nan"}, "option --dt expects"},
      {{"--dt", "inf"}, "option --dt expects"},
      {{"--dt", "1/60"}, "option --dt expects"},
      {{"--dt"}, "option --dt expects seconds per frame"},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"--online", "--offline"}, "--online and --offline contradict"},
      {{"--bake-navigation"}, "option --bake-navigation expects a folder"},
      {{"--render-scale", "0"}, "option --render-scale expects a scale more than 0 and at most 1"},
      {{"--render-scale", "1.5"}, "option --render-scale expects"},
      {{"--max-fps", "-5"}, "option --max-fps expects frames a second"},
      {{"--shading", "fast"}, "option --shading expects full or cheap, not \"fast\""},
      {{"--window"}, "--window goes with --script"},
      {{"--script", "s", "--window", "--headless"}, "--window and --headless contradict"},
      {{"--headless", "--frame-log", "f"}, "--frame-log measures the frames of a window"},
      {{"--script", "s", "--fps"}, "--fps measures the frames of a window"},
      {{"--bench-window", "--script", "s"}, "--bench-window plays its own route"},
      {{"--bench-window", "20"}, "--bench-window expects levels like"},
      {{"--bench-window=3-1"}, "--bench-window expects levels like"},
      {{"--bench-window", "1,,2"}, "--bench-window expects levels like"},
      {{"--bench-window", "1,"}, "--bench-window expects levels like"},
      {{"--monkey", "0"}, "option --monkey expects seconds of real time, more than 0"},
      {{"--monkey", "-5"}, "option --monkey expects"},
      {{"--monkey", "inf"}, "option --monkey expects"},
      {{"--monkey", "1e300"}, "option --monkey expects"},
      {{"--monkey", "60s"}, "option --monkey expects"},
      {{"--monkey"}, "option --monkey expects seconds of real time"},
      {{"--monkey", "5", "--script", "a.fds"}, "--monkey and --script contradict"},
      {{"--autoplay", "--rounds", "0"}, "option --rounds expects a whole number of rounds from 1 to 1000, not \"0\""},
      {{"--autoplay", "--rounds", "1001"}, "option --rounds expects"},
      {{"--autoplay", "--rounds", "-3"}, "option --rounds expects"},
      {{"--autoplay", "--rounds", "2.5"}, "option --rounds expects"},
      {{"--autoplay", "--rounds"}, "option --rounds expects a whole number of rounds"},
      {{"--rounds", "10"}, "--rounds needs --autoplay"},
  };
  for (const Case& c : cases) {
    CommandLine out;
    Status st = parse_command_line(c.args, out);
    // A list that is wrongly accepted ends the test here, showing its first word; the message is
    // searched only after a refusal.
    ASSERT_FALSE(st) << c.args[0];
    EXPECT_NE(st.message().find(c.says), std::string::npos) << st.message();
  }
}

TEST(CommandLine, BenchWindowTakesAnOptionalListOfLevels) {
  struct Case {
    std::vector<std::string> args;
    std::vector<int> levels;
  };
  std::vector<int> every;
  // The upper end is written out as 19, while the autoplay test below counts to kLastLevel; if
  // that constant changes, this loop has to be changed by hand.
  for (int i = 0; i <= 19; ++i) every.push_back(i);
  // Ranges include both ends and mix with single levels: "2-4,19" gives 2, 3, 4, 19.
  const Case cases[] = {
      {{"--bench-window"}, every},
      {{"--bench-window", "--fps"}, every},  // the next option is not a list
      {{"--bench-window", "7"}, {7}},
      {{"--bench-window", "0,5,9,16"}, {0, 5, 9, 16}},
      {{"--bench-window=2-4,19"}, {2, 3, 4, 19}},
  };
  for (const Case& c : cases) {
    CommandLine out;
    ASSERT_TRUE(parse_command_line(c.args, out)) << c.args.back();
    // Must hold before the next line, since dereferencing an empty optional is undefined.
    ASSERT_TRUE(out.bench_window.has_value());
    EXPECT_EQ(*out.bench_window, c.levels) << c.args.back();
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  std::string help = usage_text();
  for (const char* option : {"--help", "--version", "--headless", "--script", "--store", "--seed", "--online",
                             "--offline", "--dt", "--scene", "--check-scenes", "--dev", "--assets",
                             "--bake-navigation", "--first-frame-time", "--window", "--fps", "--frame-log",
                             "--render-scale", "--shading", "--no-vsync", "--max-fps", "--bench-window",
                             "--autoplay", "--screens", "--rounds", "--monkey"}) {
    // The two spaces in front and the one behind make the match an entry of its own: an option
    // merely mentioned after a single space in another's text does not count, nor does a longer
    // word with the same beginning.
    EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option;
  }
}

TEST(CommandLine, AutoplayTakesAnOptionalListOfLevels) {
  std::vector<int> every;
  // Inclusive of kLastLevel: the bare option must yield every level from 0 up, in ascending order.
  for (int level = 0; level <= kLastLevel; ++level) every.push_back(level);
  struct Case {
    std::vector<std::string> args;
    std::vector<int> levels;
  };
  // A range may start and end on the same level, so "4-4" gives just 4; only an end below the
  // start is refused.
  const Case cases[] = {
      {{"--autoplay"}, every},
      {{"--autoplay", "--headless"}, every},  // the next word is an option, not a list
      {{"--headless", "--autoplay", "3,5"}, {3, 5}},
      {{"--autoplay=0-2,7"}, {0, 1, 2, 7}},
      {{"--autoplay", "19"}, {19}},
      {{"--autoplay", "4-4"}, {4}},
  };
  for (const Case& c : cases) {
    CommandLine out;
    ASSERT_TRUE(parse_command_line(c.args, out)) << c.args.back();
    ASSERT_TRUE(out.autoplay.has_value());
    EXPECT_EQ(*out.autoplay, c.levels) << c.args.back();
  }
  // Leaving the option out gives no value at all, unlike the bare option, which gives the full
  // list.
  CommandLine none;
  ASSERT_TRUE(parse_command_line({"--headless"}, none));
  EXPECT_FALSE(none.autoplay.has_value());
}

TEST(CommandLine, AutoplayRefusesListsThatNameNoLevel) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // An empty item is an error, not a request for every level: "3," fails on the nothing after its
  // comma, and "--autoplay=" has committed to a list by its equals sign, even with an option as
  // the next word. The last two cases carry usable values and fail on how the options combine.
  const Case cases[] = {
      {{"--autoplay", "20"}, "\"20\" is no level (0 to 19)"},
      {{"--autoplay", "3,"}, "\"\" is no level"},
      {{"--autoplay=", "--headless"}, "is no level"},
      {{"--autoplay", "5-2"}, "5-2 runs backwards"},
      {{"--autoplay", "1-x"}, "\"x\" is no level"},
      {{"--autoplay", "0-19", "--script", "a.fds"}, "--autoplay and --script contradict"},
      {{"--screens", "out"}, "--screens needs --autoplay"},
  };
  for (const Case& c : cases) {
    CommandLine out;
    Status st = parse_command_line(c.args, out);
    // Shows the second word, the one at fault in most cases, so each list here needs at least two.
    ASSERT_FALSE(st) << c.args[1];
    EXPECT_NE(st.message().find(c.says), std::string::npos) << st.message();
  }
}

}  // namespace
}  // namespace fd
