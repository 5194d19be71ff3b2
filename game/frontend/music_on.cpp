#include "game/frontend/music_on.h"

#include "engine/scene/world.h"

namespace fd {

Ref<MusicOn> MusicOn::instance;
const World* MusicOn::instance_world_ = nullptr;

MusicOn::~MusicOn() {
  // Also runs when a world is torn down without lifecycle calls: the handle must not outlive it.
  if (instance_world_ == &world() && instance.id == id()) {
    instance = {};
    instance_world_ = nullptr;
  }
}

void MusicOn::on_create() {
  MusicOn* kept = instance_world_ == &world() ? world().get(instance) : nullptr;
  if (kept && &kept->object() != &object()) {
    // Inactive first: the copy's player must not start a second voice before the object goes.
    object().set_active(false);
    world().destroy(object().id());
    return;
  }
  instance = Ref<MusicOn>(id());
  instance_world_ = &world();
  world().keep_across_scenes(object().id());
}

}  // namespace fd
