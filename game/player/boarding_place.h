#pragma once
// What the car's boarding places share (SitPlayer on the car, GetPlayer where a level puts one): a
// trigger volume that shows the level controller's get-in-car button while the controlled member
// stands in it (on every stay) and hides it when the member leaves. Bodies with other tags are
// ignored, and so is the car's own body, which carries the tag "Player" too: a car driven through a
// boarding place offers nobody a seat.
#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class BoardingPlace : public Component {
 public:
  Ref<GameManager> GM;  // found on the first frame

  void start() override;
  void on_trigger_stay(SceneObject& other) override;
  void on_trigger_exit(SceneObject& other) override;

 private:
  // The controlled member on foot, or whoever else is tagged "Player" but is not the car.
  bool is_member(const SceneObject& other) const;
};

}  // namespace fd
