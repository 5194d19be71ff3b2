/*
 * Registers the interface's component types with a type registry, each under a string name.
 */
#include "engine/ui/ui.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clear_of_corners.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace fd {

// The names are spelled out apart from the classes, so renaming a class leaves its registered name
// as it was.
void register_ui_types(TypeRegistry& registry) {
  registry.add<Canvas>("Canvas");
  registry.add<UiRect>("UiRect");
  registry.add<Image>("Image");
  registry.add<Label>("Label");
  registry.add<Button>("Button");
  registry.add<Slider>("Slider");
  registry.add<CanvasGroup>("CanvasGroup");
  registry.add<ClearOfCorners>("ClearOfCorners");
}

}  // namespace fd
