#include "app/bench_route.h"

#include <string>

namespace fd {
namespace {

// A place on the pavement in front of the house, facing the street and the neighbours' houses.
constexpr const char* kStreetSpot = "-4 0.1 -8";
// The driveway's boarding place, where the car-in button shows in the levels that walk to the car.
constexpr const char* kBoardingPlace = "-8.5 0.1 -1.5";

// Walking forward while the camera turns: the view sweeps the rooms (or the street) all round. 8 s at
// the walking pace (3.75 m/s) is 30 m of way: through the house, or along the street.
const char* const kWalk = R"(axis Vertical 1
axis "Mouse X" 0.22
seconds 4.8
axis "Mouse X" -0.22
seconds 3.2
)";

const char* const kStop = R"(axis Vertical 0
axis "Mouse X" 0
)";

}  // namespace

bool bench_route_drives(int level) {
  switch (level) {
    case 3: case 4: case 5: case 8: case 15: case 16: return true;
    default: return false;
  }
}

BenchRoute bench_route(int level) {
  BenchRoute r;
  std::string n = std::to_string(level);
  r.setup = "store set Level " + n + "\nload MainScene\nframes 2\n";
  if (level == 0) {
    // The tutorial's four steps come before the instruction.
    r.setup += "until @GameManager.TutorialPanel active within 15\n";
    for (int step = 0; step < 4; ++step) {
      r.setup += "until @Tutorial.OkButton active within 5\ntap @Tutorial.OkButton\n";
    }
  }
  r.setup += "until @GameManager.OkButton active within 40\ntap @GameManager.OkButton\nframes 2\n";
  if (level == 9) {
    // The talk with the son, closed on its last line.
    r.setup += "frames 1\ntap @ChatBox.NextBtn\ntap @ChatBox.NextBtn\ntap @ChatBox.NextBtn\ntap @ChatBox.D_OffBtn\n"
               "frames 1\n";
  }

  if (level == 16) {  // starts in the car
    r.measured = "axis Vertical 1\nseconds 10\naxis Vertical 0\n";
    return r;
  }
  r.measured = kWalk;
  r.measured += kStop;
  if (!bench_route_drives(level)) {
    r.measured += std::string("move @GameManager.Player[0] ") + kStreetSpot + "\nframes 1\n" + kWalk + kStop;
    return r;
  }
  // To the car, in, and along the road.
  r.measured += std::string("move @GameManager.Player[0] ") + kBoardingPlace + "\n";
  r.measured += "until @GameManager.CarInButton active within 6\ntap @GameManager.CarInButton\n"
                "until @GameManager.CarCamera active within 3\nkey Up down\nseconds 8\nkey Up up\n";
  return r;
}

}  // namespace fd
