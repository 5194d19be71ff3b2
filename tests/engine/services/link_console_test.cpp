/*
 * Checks the console's link expectations against the links a world was asked to open. Each case
 * records the same two requests, one https link and one refused http link, then runs its script
 * and compares the status and error text.
 */
#include "tests/engine/store/memory_store.h"
#include "engine/services/link_console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/console.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

TEST(LinkConsole, ExpectLinkSeesLinksAskedForAndNotRefusedSinceTheLastLogClear) {
  TypeRegistry types;
  World world(types, test::with_memory_store());
  world.app().links().set_log([](const std::string&) {});
  struct Case {
    const char* script;
    int status;
    const char* err;
  } cases[] = {
      {"expect link \"https://example.com/rate\"\nexpect nolink \"https://example.com/other\"\n", 0, ""},
      {"expect nolink \"http://example.com\"\n", 0, ""},  // refused: never opened
      {"expect link \"http://example.com\"\n", 1, R"({"outcome":"refused","url":"http://example.com"})"},
      {"log clear\nexpect nolink \"https://example.com/rate\"\n", 0, ""},
      {"expect link\n", 2, "usage: expect link \"url\""},
  };
  for (const Case& c : cases) {
    // All cases share one world, so the requests of the case before must be forgotten first.
    world.app().links().clear();
    world.app().open_link("https://example.com/rate");
    world.app().open_link("http://example.com");
    std::ostringstream out, err;
    Console console(world, out, err);
    add_link_console_commands(console);
    EXPECT_EQ(console.run(c.script), c.status) << c.script << err.str();
    // An empty expected text is found in any string, so for passing cases only the status check
    // counts.
    EXPECT_NE(err.str().find(c.err), std::string::npos) << c.script << err.str();
  }
}

}  // namespace
}  // namespace fd
