#pragma once
// The monkey: a headless run that plays every scene and every level of the play scene with random
// input, as a careless player would, and stops at the first fault. Its input goes in where a
// player's does (the input state's touches, keys, buttons and axes, written between frames as the
// devices write them), and its taps aim at the buttons on screen half of the time, so that it gets
// past the menus. After every frame it checks that every object's transform is finite and that no
// problem was reported. `familydays --headless --monkey SECONDS --seed N` runs it.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace fd {

class World;

struct MonkeyOptions {
  double wall_seconds = 60;  // how long the run plays, in real time
  uint64_t seed = 5489u;
  float dt = 1.0f / 60.0f;   // game seconds per frame
  // The scenes to visit; the play scene is visited once per level, opened from the store.
  std::vector<std::string> scenes;
  std::string play_scene = "MainScene";
  int levels = 0;
};

// The object path and what is wrong, for the first object whose local or world transform holds a
// value that is not finite; empty when all are finite.
std::string first_non_finite_transform(const World& world);

// Plays until the time is up. Returns 0 when no fault was seen, 1 at the first one (named on `err`
// with the seed, the frame and the scene, so that the same command line replays it).
int run_monkey(World& world, const MonkeyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fd
