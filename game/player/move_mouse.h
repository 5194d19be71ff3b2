#pragma once
// Turns an object with the camera-turning axis "Mouse X" and keeps it pressed to the ground: the
// world's gravity is added to its fall velocity once every frame, never reset, and its character
// mover moves by that velocity, so it never rises and any ground under it holds it.
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class CharacterMover;

class MoveMouse : public Component {
 public:
  float speedH = 2;  // heading degrees per unit of "Mouse X" per frame
  float yaw = 0;     // degrees, accumulated heading
  Vec3 moveVector;   // m/s, accumulated fall velocity

  void start() override;
  void update() override;

  static void describe(TypeBuilder<MoveMouse>& t);

 private:
  Ref<CharacterMover> controller_;
};

}  // namespace fd
