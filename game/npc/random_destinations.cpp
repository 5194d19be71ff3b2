#include "game/npc/random_destinations.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/npc/nav_mesh_test.h"

namespace fd {

int RandomDestinations::candidates() const { return std::min(int(Destination.size()), kCandidates); }

void RandomDestinations::start() {
  if (int(Destination.size()) < kCandidates)
    report_problem("Destination holds " + std::to_string(Destination.size()) +
                   " candidates; it needs 8, so it wanders among those there are");
  if (candidates() == 0) return;
  const int a = world().random().range(0, candidates());
  aim(a);
  valueSaved = a;
}

void RandomDestinations::on_trigger_enter(SceneObject& other) { arrive(other); }

// A target picked while its body is already inside the volume (the person was passing it) gives no
// enter: without this it would walk there and stand for good.
void RandomDestinations::on_trigger_stay(SceneObject& other) { arrive(other); }

void RandomDestinations::arrive(SceneObject& other) {
  const int n = candidates();
  if (n == 0 || other.name() != DestinationName) return;
  // An authored first pick outside the list is drawn again like a repeat.
  if (randomNumber < 0 || randomNumber >= n) randomNumber = valueSaved;
  // With a single candidate there is nothing else to pick: it stays the target.
  while (n > 1 && randomNumber == valueSaved) randomNumber = world().random().range(0, n);
  valueSaved = randomNumber;
  aim(randomNumber);
}

void RandomDestinations::aim(int index) {
  SceneObject* target = get(Destination[size_t(index)]);
  if (!target) report_problem("candidate " + std::to_string(index) + " of Destination is empty");
  if (auto* walker = get_component<NavMeshTest>()) walker->Destination = target ? target->id() : ObjectId{};
  else report_problem("no NavMeshTest on the object to send");
  DestinationName = target ? target->name() : std::string();
}

void RandomDestinations::describe(TypeBuilder<RandomDestinations>& t) {
  t.field("Destination", &RandomDestinations::Destination)
      .field("valueSaved", &RandomDestinations::valueSaved)
      .field("randomNumber", &RandomDestinations::randomNumber)
      .field("DestinationName", &RandomDestinations::DestinationName);
}

}  // namespace fd
