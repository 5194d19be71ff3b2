#pragma once
// Keeps a townsperson wandering among its candidate places: on the first frame its walker
// (NavMeshTest on the same object) is sent to a random one of the first eight; whenever a body
// whose object is named like the current target enters this object's trigger volume (or is inside it
// when it becomes the target), the walker is sent to another candidate, never the one just reached. Matching is by name only, so the
// candidates carry bodies with names of their own. The walker needs KeepGoing, or a
// StoppingDistance small enough that the volume reaches the target before it switches off.
#include <string>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class NavMeshTest;

class RandomDestinations : public Component {
 public:
  std::vector<ObjectRef> Destination;  // candidate targets; the first eight are used
  int32_t valueSaved = 0;              // index of the current target
  int32_t randomNumber = 0;            // index drawn for the next target; starts at its authored value
  std::string DestinationName;         // scene-object name of the current target

  void start() override;
  void on_trigger_enter(SceneObject& other) override;
  void on_trigger_stay(SceneObject& other) override;
  static void describe(TypeBuilder<RandomDestinations>& t);

  static constexpr int kCandidates = 8;

 private:
  int candidates() const;  // how many of the list take part: eight, or fewer when the list is short
  void arrive(SceneObject& other);
  void aim(int index);
};

}  // namespace fd
