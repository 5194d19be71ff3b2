/*
 * Moves the object a small step each frame until a delayed call, queued on the first frame, sets
 * stop.
 */
#include "game/world/chair_back.h"

#include "engine/scene/world.h"

namespace fd {

namespace {
constexpr float kSlideSpeed = 1.0f;  // metres per second
}  // namespace

// speed serves as the delay: 0.5 slides for 0.5 s, so about 0.5 m at kSlideSpeed.
void ChairBack::start() { invoke("ChairStop", speed); }

void ChairBack::update() {
  if (stop) return;
  const Vec3 side = Lab ? object().right() : -object().right();
  object().translate(side * (world().time().delta * kSlideSpeed));
}

void ChairBack::ChairStop() { stop = true; }

void ChairBack::describe(TypeBuilder<ChairBack>& t) {
  t.field("speed", &ChairBack::speed).field("Lab", &ChairBack::Lab).field("stop", &ChairBack::stop);
  t.op("ChairStop", &ChairBack::ChairStop);
}

}  // namespace fd
