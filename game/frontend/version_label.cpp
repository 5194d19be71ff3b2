/*
 * Writes "v" and FD_VERSION on the object's Label once, at creation, or reports that there is no
 * Label.
 */
#include "game/frontend/version_label.h"

#include "engine/scene/world.h"
#include "engine/ui/label.h"

namespace fd {

void VersionLabel::on_create() {
  if (auto* label = get_component<Label>()) {
    label->text = std::string("v") + FD_VERSION;
  } else {
    report_problem("VersionLabel needs a Label on its object");
  }
}

}  // namespace fd
