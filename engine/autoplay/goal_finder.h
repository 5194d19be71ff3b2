#pragma once
// What the autoplay player looks at each moment: who it plays (the object the minimap follows, the
// member on foot or the car), the camera on screen, the lit destination markers and the goal markers
// of the active objects, and which marked controls a touch would reach now (a full-screen ad's close
// button among them).
#include <optional>
#include <string>
#include <vector>

#include "engine/autoplay/goal_marker.h"
#include "engine/core/vec3.h"
#include "engine/scene/handle.h"

namespace fd {

class World;

struct SeenGoal {
  ObjectId object;
  Vec3 position;
  int priority = 0;
  std::string name;  // the object's path, for the stuck report
  bool pass_by = false;  // a point on the way: done once reached
};

struct SeenButton {
  ObjectId object;
  float x = 0, y = 0;  // window pixels of its centre
  int priority = 0;
  bool when_blocked = false;  // only to clear a blocked way
  bool unless_guided = false; // not while a destination marker is lit
};

struct Sight {
  ObjectId self;              // the followed object; null: nobody to play yet
  bool driving = false;       // self is a car
  Vec3 self_position;
  Vec3 self_forward{0, 0, 1};
  float car_speed = 0;        // km/h, forwards positive (driving only)
  bool has_camera = false;
  Vec3 camera_forward{0, 0, 1};  // level, unit length
  bool jump_hint = false;     // a jump hint is on screen
  bool guided = false;        // a lit destination marker shows the way
  std::vector<SeenGoal> goals;     // for the current way of moving, best first
  std::vector<SeenButton> buttons; // marked controls a touch reaches now, best first
};

// Looks at the world as it is now.
Sight look(const World& world);

}  // namespace fd
