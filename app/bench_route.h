#pragma once
// The fixed route the windowed benchmark plays in each level, as console script text. The setup
// opens the level from the store and gets past its opening and instruction panel; the measured part
// walks the controlled member through the house turning the camera, then along the street, and in
// the levels with a car boards it and drives.
#include <string>

namespace fd {

struct BenchRoute {
  std::string setup;     // not measured
  std::string measured;  // every frame of it is timed
};

BenchRoute bench_route(int level);

// Whether the level's route drives the family car.
bool bench_route_drives(int level);

}  // namespace fd
