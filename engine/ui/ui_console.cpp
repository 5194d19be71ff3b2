/*
 * Plays a scripted tap by feeding a touch into the world's input, so that the interface handles it
 * by the same path as a finger's touch.
 */
#include "engine/ui/ui_console.h"

#include "engine/console/console.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"

namespace fd {
namespace {

Outcome tap(Console& console, Console::Args args) {
  if (args.size() != 1) return Outcome::error("tap takes one target: tap TARGET");
  SceneObject* target = nullptr;
  if (Outcome r = console.resolve(args[0], target); !r.is_done()) return r;
  UiSystem* ui = console.world().system<UiSystem>();
  if (!ui) return Console::unavailable("tap", "the user interface is not set up in this run");
  UiTapPoint point = ui->tap_point(target->id());
  if (!point.status) return Outcome::error("tap " + args[0].text + ": " + point.status.message());
  InputState& input = console.world().input();
  input.touch_down(kConsoleTouchId, point.x, point.y);
  // The press needs a frame of its own, so that the interface records it before the release
  // arrives. The release reuses the same point, even if the element has moved meanwhile.
  console.advance(1);
  input.touch_up(kConsoleTouchId, point.x, point.y);
  console.advance(1);
  return Outcome::done();
}

}  // namespace

void add_ui_console_commands(Console& console) { console.add_command("tap", tap); }

}  // namespace fd
