/*
 * Enters the demo behaviours in the type registry, each under a fixed name that scene files depend
 * on.
 */
#include "engine/demo/demo.h"

#include "engine/demo/keyboard_walker.h"
#include "engine/demo/trigger_light.h"
#include "engine/demo/wanderer.h"

namespace fd {

void register_demo_types(TypeRegistry& registry) {
  registry.add<KeyboardWalker>("KeyboardWalker");
  registry.add<TriggerLight>("TriggerLight");
  registry.add<Wanderer>("Wanderer");
}

}  // namespace fd
