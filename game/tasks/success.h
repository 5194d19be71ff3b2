#pragma once
// The outcome camera behind the success and failure panels. From its first frame it starts where
// the camera of play was (the car camera when that was on, which it turns off, else the walking
// camera) and circles the level's target about the vertical at 20 degrees per second of game time,
// looking at it; the orbit stops when the outcome stops the game.
//
// It only ever shows its target with nothing in between: when the place it would start from (or
// circle on to) is inside something, or a wall, a tree or a house stands between it and the target,
// it takes the nearest clear place round the target instead (the same heading first, then ever
// further round, at a few distances and heights), and an orbit that runs into something turns back.
// Its see-through cutaway (engine/render/camera.h) is aimed at the target, so a wall top in the
// foreground does not fill the shot.
#include <optional>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class Success : public Component {
 public:
  Ref<GameManager> GM;
  std::vector<ObjectRef> Target;  // per level 0..19: the object whose position is circled

  static constexpr float kClearance = 0.35f;   // m of free space round the camera
  static constexpr float kTargetSpace = 1.0f;  // m round the target where a hit (its people) is no block
  static constexpr float kCutawayRadius = 1.8f;  // m, its see-through cutaway's width at the target

  void start() override;
  void update() override;

  // Whether a camera at `place` sees `focus` with nothing solid in between and stands in nothing.
  bool clear_view(Vec3 place, Vec3 focus) const;
  // The clear place round `focus` nearest to `from` by heading, or nothing when there is none.
  std::optional<Vec3> clear_place(Vec3 focus, Vec3 from) const;

  static void describe(TypeBuilder<Success>& t) { t.field("GM", &Success::GM).field("Target", &Success::Target); }

 private:
  SceneObject* target() const;
  float direction_ = 1;  // +1 or -1: which way round the orbit runs
};

}  // namespace fd
