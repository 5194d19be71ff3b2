/*
 * Runs console scripts with the tap command against a small interface and checks the exit status,
 * the error text and the calls that reach a Receiver. The tap goes through hit testing, so an
 * element that is hidden, covered or without a control makes the command fail instead of clicking
 * its button directly. All cases share one world, while the console and its streams are new for
 * each.
 */
#include "engine/ui/ui_console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/console.h"
#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

TEST(UiConsole, TapPressesAndReleasesAtTheCentreOfAnElementThroughHitTesting) {
  UiWorld w;
  SceneObject& canvas = w.canvas("Canvas");
  SceneObject& target = w.world->create_object("Target");
  Receiver& receiver = target.add<Receiver>();
  Button& ok = w.button("Ok", canvas, {100, 100, 200, 100});
  ok.on_click = {{target.id(), "Receiver", "Say", "ok"}};
  w.box("Panel", canvas, {600, 100, 200, 100});
  w.button("Hidden", canvas, {900, 100, 200, 100}).object().set_active(false);
  Button& under = w.button("Under", canvas, {1200, 100, 200, 100});
  under.on_click = {{target.id(), "Receiver", "Say", "under"}};
  // Same rect as Under but added later, so it lies on top. It has an Image and no Button, yet that
  // is enough to stop the tap.
  w.box("Cover", canvas, {1200, 100, 200, 100});

  struct Case {
    const char* script;
    int status;
    const char* err;
    std::vector<std::string> calls;
  } cases[] = {
      {"tap /Canvas/Ok\nexpect /Canvas/Ok active\n", 0, "", {"Say ok"}},
      {"tap /Canvas/Panel\n", 2, "tap /Canvas/Panel: nothing interactable at the centre of /Canvas/Panel", {}},
      {"tap /Canvas/Hidden\n", 2, "/Canvas/Hidden is not on screen", {}},
      {"tap /Canvas/Under\n", 2, "/Canvas/Cover takes the touch there", {}},
      {"tap /Canvas/Nothing\n", 2, "", {}},
  };
  for (const Case& c : cases) {
    // The receiver outlives the case, so calls left from an earlier tap would otherwise be counted
    // here.
    receiver.calls.clear();
    std::ostringstream out, err;
    Console console(*w.world, out, err);
    add_ui_console_commands(console);
    uint64_t frame = w.world->time().frame;
    EXPECT_EQ(console.run(c.script), c.status) << c.script << err.str();
    EXPECT_NE(err.str().find(c.err), std::string::npos) << c.script << err.str();
    EXPECT_EQ(receiver.calls, c.calls) << c.script;
    if (c.status == 0) {
      EXPECT_EQ(w.world->time().frame, frame + 2) << "a press frame and a release frame";
    }
  }
}

}  // namespace
}  // namespace fd::test
