#include "app/command_line.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

TEST(CommandLine, ReadsEveryOptionInBothForms) {
  CommandLine c;
  ASSERT_TRUE(parse_command_line({"--headless", "--script", "-", "--store=/tmp/s.db", "--seed", "42", "--online",
                                  "--dt=0.05", "--scene", "Menu", "--dev", "--assets", "/a"},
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
  EXPECT_FALSE(c.check_scenes);
  EXPECT_FALSE(c.monkey.has_value());

  ASSERT_TRUE(parse_command_line({"--monkey=90.5", "--seed", "3"}, c));
  EXPECT_EQ(c.monkey, 90.5);

  ASSERT_TRUE(parse_command_line({"--offline", "--check-scenes", "--help", "--version"}, c));
  EXPECT_EQ(c.online, false);
  EXPECT_TRUE(c.check_scenes && c.help && c.version);

  ASSERT_TRUE(parse_command_line({}, c));
  EXPECT_FALSE(c.online.has_value());
  EXPECT_FLOAT_EQ(c.dt, 1.0f / 60);
  EXPECT_FALSE(c.script || c.store || c.scene || c.assets);
}

TEST(CommandLine, RefusesBadOptionsAndValuesNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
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
      {{"--monkey", "0"}, "option --monkey expects seconds of real time, more than 0"},
      {{"--monkey", "-5"}, "option --monkey expects"},
      {{"--monkey", "inf"}, "option --monkey expects"},
      {{"--monkey", "1e300"}, "option --monkey expects"},
      {{"--monkey", "60s"}, "option --monkey expects"},
      {{"--monkey"}, "option --monkey expects seconds of real time"},
      {{"--monkey", "5", "--script", "a.fds"}, "--monkey and --script contradict"},
  };
  for (const Case& c : cases) {
    CommandLine out;
    Status st = parse_command_line(c.args, out);
    ASSERT_FALSE(st) << c.args[0];
    EXPECT_NE(st.message().find(c.says), std::string::npos) << st.message();
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  std::string help = usage_text();
  for (const char* option : {"--help", "--version", "--headless", "--script", "--store", "--seed", "--online",
                             "--offline", "--dt", "--scene", "--check-scenes", "--dev", "--assets", "--monkey"}) {
    EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace fd
