#include "engine/scene/log.h"

#include <gtest/gtest.h>

#include <string>

namespace fd {
namespace {

// A long session writes lines for hours: the log keeps the newest and stays bounded, while every
// line still reaches the echo.
TEST(Log, KeepsTheNewestLinesWithinItsBoundAndEchoesEveryOne) {
  Log log;
  size_t echoed = 0;
  log.set_echo([&](const std::string&) { ++echoed; });
  const size_t written = Log::kKept * 3 + 7;
  for (size_t i = 0; i < written; ++i) log.info("line " + std::to_string(i));
  EXPECT_EQ(echoed, written);
  EXPECT_LE(log.lines().size(), Log::kKept);
  EXPECT_GE(log.lines().size(), Log::kKept / 2);
  EXPECT_EQ(log.lines().back(), "line " + std::to_string(written - 1));
  EXPECT_TRUE(log.contains("line " + std::to_string(written - 2)));
  EXPECT_FALSE(log.contains("line 0"));
}

}  // namespace
}  // namespace fd
