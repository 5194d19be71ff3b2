/*
 * Sends a dog round a circuit, one place for each tagged body that enters the trigger. The entry
 * changes the clip, sets the next target and stops the agent; WalkNext waits, changes the clip
 * again and restarts the agent.
 */
#include "game/npc/dog_walk.h"

#include "engine/anim/clip_animation.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/npc/nav_mesh_test.h"

namespace fd {

void DogWalk::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag("DogWalk")) return;
  SceneObject* dog = get(Dog);
  FD_CHECK_OR_REPORT(dog, "Dog is empty; nobody walks the circuit");
  FD_CHECK_OR_REPORT(!WalkPlaces.empty(), "WalkPlaces is empty; the dog has nowhere to go");
  cross_fade(idle);
  // An i already past the end, possible since it is a described field, also wraps to 0.
  i = i < int32_t(WalkPlaces.size()) - 1 ? i + 1 : 0;
  if (auto* walker = dog->get<NavMeshTest>()) walker->Destination = WalkPlaces[size_t(i)];
  else report_problem("the dog has no NavMeshTest");
  if (auto* agent = dog->get<NavAgent>()) agent->set_enabled(false);
  start_routine(WalkNext());
}

Routine DogWalk::WalkNext() {
  co_await wait(kPause);
  cross_fade(run);
  // Looked up afresh, as the dog may have gone during the wait.
  if (SceneObject* dog = get(Dog)) {
    if (auto* agent = dog->get<NavAgent>()) agent->set_enabled(true);
  }
}

void DogWalk::cross_fade(const ClipAsset& clip) const {
  SceneObject* dog = get(Dog);
  if (!dog) return;
  auto* clips = dog->get<ClipAnimation>();
  // The dog's own ClipAnimation is preferred; its children are searched only when it has none.
  if (!clips) clips = dog->get_in_children<ClipAnimation>(true);
  if (clips) clips->CrossFade(clip.name);
  else report_problem("the dog has no ClipAnimation to play '" + clip.name + "'");
}

void DogWalk::describe(TypeBuilder<DogWalk>& t) {
  t.field("Dog", &DogWalk::Dog)
      .field("WalkPlaces", &DogWalk::WalkPlaces)
      .field("idle", &DogWalk::idle)
      .field("run", &DogWalk::run)
      .field("i", &DogWalk::i);
}

}  // namespace fd
