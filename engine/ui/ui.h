#pragma once
// The ui module. The user interface: canvases, rect layout, images, labels, buttons, sliders and
// canvas groups, fonts, pictures, hit testing and bindings of controls to operations.
//
// Public headers: builtin_pictures.h, button.h, canvas.h, canvas_group.h, font.h, font_library.h,
//   image.h, label.h, picture_library.h, slider.h, text_layout.h, ui_assets.h, ui_binding.h,
//   ui_console.h, ui_layout.h, ui_rect.h, ui_system.h.
// Headers in internal/ are the module's own; nothing outside it includes them.
// Components: Canvas, UiRect, Image, Label, Button, Slider, CanvasGroup.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_ui_types(TypeRegistry& registry);

}  // namespace fd
