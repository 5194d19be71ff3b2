#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the interface's component classes: Canvas, UiRect, Image, Label, Button, Slider, CanvasGroup.
void register_ui_types(TypeRegistry& registry);

}  // namespace fd
