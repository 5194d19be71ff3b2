#pragma once
// Bad authored data in the user interface (a binding to an unknown operation, a missing picture) is
// reported on standard error with the object's path, and the element falls back to doing nothing
// or drawing plainly; it never stops the game.
#include <string_view>

namespace fd {

class SceneObject;

// Writes "familydays: <object path>: <reason>".
void report_ui_problem(const SceneObject& object, std::string_view reason);

}  // namespace fd
