/*
 * Runs the bindings once, straight from start() or from a routine that waits out the delay first.
 */
#include "engine/kits/start_call.h"

#include "engine/scene/world.h"

namespace fd {

void StartCall::on_create() { report_bad_bindings(*this, "start call", "calls", calls); }

void StartCall::start() {
  // No routine is started here, so the bindings run before start() returns.
  if (delay <= 0) {
    call_bindings(world(), calls);
    return;
  }
  start_routine(CallLater());
}

Routine StartCall::CallLater() {
  co_await wait(delay);
  call_bindings(world(), calls);
}

void StartCall::describe(TypeBuilder<StartCall>& t) {
  t.field("delay", &StartCall::delay).field("calls", &StartCall::calls);
}

}  // namespace fd
