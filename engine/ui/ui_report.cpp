/*
 * Prints an interface problem to standard error, led by the object's path.
 */
#include "engine/ui/ui_report.h"

#include <iostream>

#include "engine/scene/scene_object.h"

namespace fd {

void report_ui_problem(const SceneObject& object, std::string_view reason) {
  std::cerr << "familydays: " << object.path() << ": " << reason << "\n";
}

}  // namespace fd
