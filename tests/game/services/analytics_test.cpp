/*
 * Runs the analytics start-up check once with a log path that can be written and once with one
 * that cannot. In both runs the static ready flag must follow the result, and a level event must
 * still reach the layer.
 */
#include "tests/engine/store/memory_store.h"
#include "game/services/analytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/all_types.h"
#include "engine/services/file_analytics.h"

namespace fd {
namespace {

TEST(Analytics, TheCheckSetsTheReadyFlagAndAFailedOneLeavesTheGameLoggingEvents) {
  TypeRegistry types;
  register_all_types(types);
  char pattern[] = "/tmp/fd_analytics_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::filesystem::path folder = pattern;
  // A plain file where the second path needs a folder makes opening the log fail whatever
  // permissions the test runs with.
  std::ofstream(folder / "file") << "in the way";
  for (bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "writable" : "not writable");
    // Starts at the opposite of the expected value, so the flag passes only if the check wrote it.
    Analytics::isAnalyticsReady = !writable;
    World world(types, test::with_memory_store());
    FileAnalyticsOptions options;
    options.path = (writable ? folder / "analytics.log" : folder / "file" / "analytics.log").string();
    options.report = [](const std::string&) {};
    auto& sdk = world.add_system<FileAnalytics>(options);
    world.create_object("Analytics").add<Analytics>();
    world.problems().set_sink({});
    world.frame(1.0f / 60);
    // The check finishes on another thread; reading the flag without waiting would be a race.
    sdk.wait_for_check();
    EXPECT_EQ(Analytics::isAnalyticsReady, writable);
    EXPECT_EQ(sdk.instance_obtained(), writable);
    world.frame(1.0f / 60);  // the answer came on the layer's thread: the next step reports it
    EXPECT_EQ(world.problems().contains("could not resolve all analytics dependencies: Unavailable"), !writable);
    // The level controller's event goes to the layer either way, and the game goes on.
    EXPECT_TRUE(log_analytics_event(world, std::string(kLevelUpEvent) + "3"));
    world.frame(1.0f / 60);
    EXPECT_EQ(sdk.events(), std::vector<std::string>{"level_up3"});
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace fd
