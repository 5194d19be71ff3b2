#pragma once
// Pictures the interface needs that are plain shapes, drawn in code when first asked for instead of
// shipped as files: white shapes on a transparent background, tinted by the image's colour.
//   builtin:panel   rounded box, 64 x 64, corners of 16 px (use slice_border 16 to stretch it)
//   builtin:frame   outline of the same box, 4 px thick
//   builtin:circle  disc;  builtin:ring  circle outline
//   builtin:lock    padlock with a keyhole
//   builtin:arrow_left / arrow_right / arrow_up / arrow_down
//   builtin:check   tick mark;  builtin:cross  diagonal cross
#include <optional>
#include <string_view>
#include <vector>

#include "engine/draw/texture_bank.h"

namespace fd {

inline constexpr std::string_view kBuiltinPicturePrefix = "builtin:";

// The picture for a full name ("builtin:lock"); nullopt for a name that is not one of them.
std::optional<ImageData> draw_builtin_picture(std::string_view name);

// Every full name draw_builtin_picture knows.
const std::vector<std::string_view>& builtin_picture_names();

}  // namespace fd
