#pragma once
// Sends its object's NavAgent to one random point after another inside a box (centre and size in
// world metres, y ignored): a new point once it has arrived, or after `patience` seconds on the way
// to one it cannot reach.
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace fd {

class Wanderer : public Component {
 public:
  Vec3 center;
  Vec3 size{20, 0, 20};
  float patience = 12;  // seconds

  void start() override;
  void update() override;
  static void describe(TypeBuilder<Wanderer>& t);

 private:
  void pick();
  float since_pick_ = 0;
};

}  // namespace fd
