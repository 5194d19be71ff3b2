/*
 * Linear searches that turn a state or parameter name into its index, with -1 for a name that is
 * not found.
 */
#include "engine/anim/controller_def.h"

namespace fd {

int ControllerDef::find_state(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return int(i);
  }
  return -1;
}

int ControllerDef::find_parameter(std::string_view parameter) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i] == parameter) return int(i);
  }
  return -1;
}

}  // namespace fd
