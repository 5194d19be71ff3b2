#pragma once
// RGBA in [0, 1], as written in scene and material files (sRGB, what a colour picker shows); the
// renderer turns colours into linear light for shading.
namespace fd {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace fd
