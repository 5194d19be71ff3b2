// Writes the game's animation clips and controllers (assets/anim/clips, assets/anim/controllers).
// Run it once after changing a pose and commit what it writes; the build does not run it.
//
//   g++ -std=c++20 -O1 -o /tmp/make_anim_assets tools/anim/make_anim_assets.cpp tools/anim/planted_stride.cpp
//   /tmp/make_anim_assets assets
//
// Rigs (objects below the animated one; assets/prefabs/*Rig.json place them):
//   family: hips -> torso -> head
//                        -> upper_arm_l -> lower_arm_l,  upper_arm_r -> lower_arm_r
//                -> upper_leg_l -> lower_leg_l,  upper_leg_r -> lower_leg_r
//   dog:    body -> head, tail, leg_fl, leg_fr, leg_bl, leg_br
//   door:   hinge (the leaf hangs from it along +x)
//   props:  "." (the prop object itself)
//
// Angles are Euler degrees on top of the rest pose (quat.h): x pitches (a hanging limb swings
// forward for negative x, a knee bends back for positive x, the torso leans forward for positive x),
// z rolls (a hanging limb moves towards +x for positive z: right arm out is +z, left arm out is -z),
// y heads (positive turns clockwise seen from above). Positions are offsets in metres.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "anim_clip.h"
#include "planted_stride.h"

namespace {

using namespace anim_tool;

// ---- the family ----------------------------------------------------------------------------------

void stand(Pose& p) {
  // Sets the four arm parts only, so it has to come before any arm pose that is meant to replace
  // it.
  p.rot["upper_arm_l"] = {0, 0, -4};
  p.rot["upper_arm_r"] = {0, 0, 4};
  p.rot["lower_arm_l"] = {-8, 0, 0};
  p.rot["lower_arm_r"] = {-8, 0, 0};
}

// Legs and hips of a stride; arms swing by `arm` degrees (0 leaves them to the caller).
void gait(Pose& p, float ph, float leg, float knee, float arm, float elbow, float lean, float bob) {
  // s is the swing of the stride: at ph 0.25 it is 1, with the left leg fully forward (negative x)
  // and the right fully back.
  float s = wave(ph);
  p.rot["upper_leg_l"] = {-leg * s, 0, 0};
  p.rot["upper_leg_r"] = {leg * s, 0, 0};
  // The knee bends most at ph 0, when the left leg passes under the body on its way forward, so
  // the foot clears the ground. For walk that is 5 + 30 = 35 degrees, and just 5 from ph 0.25 to
  // 0.75. The right leg does the same half a cycle later.
  p.rot["lower_leg_l"] = {5 + knee * bump(ph), 0, 0};
  p.rot["lower_leg_r"] = {5 + knee * bump(ph, 0.5f), 0, 0};
  // The parts are nested, so the turns add up: at s = 1 the shoulders are at 6 - 9 = -3, and the
  // head's +3 brings the face back to about straight ahead.
  p.rot["hips"] = {0, 6 * s, 0};
  p.rot["torso"] = {lean, -9 * s, 0};
  p.rot["head"] = {-lean * 0.5f, 3 * s, 0};
  if (arm != 0) {
    // Each arm swings against the leg on its own side: the left arm goes back (positive x) while
    // the left leg goes forward.
    p.rot["upper_arm_l"] = {arm * s, 0, -5};
    p.rot["upper_arm_r"] = {-arm * s, 0, 5};
    p.rot["lower_arm_l"] = {elbow, 0, 0};
    p.rot["lower_arm_r"] = {elbow, 0, 0};
  }
  // Two dips a cycle: 0 at ph 0 and 0.5, when the legs are together, and -bob at 0.25 and 0.75,
  // when they are farthest apart. The offset does not rise above the rest height.
  p.hips = {0, -bob * 0.5f + bob * 0.5f * std::cos(4 * kPi * ph), 0};
}

// Standing legs with a little breathing.
void idle_body(Pose& p, float ph) {
  p.rot["torso"] = {1.5f * wave(ph), 0, 0};
  // The 0.1 shift keeps the head's turning out of step with the breathing.
  p.rot["head"] = {-1.0f * wave(ph), 8 * wave(ph, 0.1f), 0};
  p.hips = {0, 0.006f * wave(ph), 0};
}

// Arms of the carrying poses, over whatever the legs do.
void tray_two_hands(Pose& p) {
  // The angles add along the arm: -28 and -68 make -96, which holds the forearm about level in
  // front of the body.
  p.rot["upper_arm_l"] = {-28, 0, -6};
  p.rot["upper_arm_r"] = {-28, 0, 6};
  p.rot["lower_arm_l"] = {-68, 0, 0};
  p.rot["lower_arm_r"] = {-68, 0, 0};
}
void tray_one_hand(Pose& p) {
  // Leaves the left arm as it is, so whatever ran before decides how it moves.
  p.rot["upper_arm_r"] = {-18, 0, 12};
  p.rot["lower_arm_r"] = {-88, 0, 0};
}
void tray_high(Pose& p) {
  p.rot["upper_arm_l"] = {-50, 0, -25};
  p.rot["upper_arm_r"] = {-50, 0, 25};
  p.rot["lower_arm_l"] = {-85, 0, 0};
  p.rot["lower_arm_r"] = {-85, 0, 0};
  // Replaces the head movement that gait() or idle_body() set, so the head is held still in these
  // clips.
  p.rot["head"] = {-4, 0, 0};
}

std::vector<Clip> locomotion() {
  std::vector<Clip> out;
  out.push_back(cycle("idle", 3, 0, 12, [](float ph, Pose& p) {
    stand(p);
    idle_body(p, ph);
    p.rot["upper_arm_l"].z -= 2 * wave(ph);
    p.rot["upper_arm_r"].z += 2 * wave(ph);
  }));
  // The family's authored pace (FamilyMember.json): walking 3.75 m/s, a brisk long stride at 207 steps
  // a minute; sprinting 7.5 m/s (the catch game shows the run). The rig's legs (0.89 m) cannot sweep
  // a planted foot much further than 0.35 m either side of the hip without the hips sinking, so at
  // these speeds a foot is down for less than half its cycle: the stance is short, the swing low.
  out.push_back(planted_cycle("walk", 0.58f, 30, {0.3f, 0.6525f, 0.08f, 0.035f, 0.03f, 30, -30, 6, 9}));
  out.push_back(planted_cycle("run", 0.44f, 30, {0.22f, 0.726f, 0.2f, 0.06f, 0.025f, 45, -80, 14, 10}));
  out.push_back(cycle("walk_back", 1.1f, -1.0f, 12, [](float ph, Pose& p) {
    gait(p, 1 - ph, 20, 25, 12, -15, -2, 0.025f);  // the stride played backwards
  }));
  // Carrying: the legs of idle and walk under held arms (the one-hand pose swings the free arm).
  struct Carry {
    const char* name;
    void (*arms)(Pose&);
    bool free_left_arm;
  };
  const Carry carries[] = {{"carry_tray", tray_two_hands, false},
                           {"carry_one_hand", tray_one_hand, true},
                           {"carry_tray_2", tray_high, false}};
  for (const Carry& c : carries) {
    out.push_back(cycle(c.name, 1.1f, 1.2f, 12, [&](float ph, Pose& p) {
      gait(p, ph, 22, 28, c.free_left_arm ? 18 : 0, -15, 2, 0.02f);
      if (!c.free_left_arm) stand(p);
      c.arms(p);
      p.rot["torso"].y *= 0.4f;  // a held tray keeps the shoulders square
    }));
    out.push_back(cycle(std::string(c.name) + "_idle", 3, 0, 12, [&](float ph, Pose& p) {
      stand(p);
      idle_body(p, ph);
      c.arms(p);
    }));
  }
  return out;
}

std::vector<Clip> actions() {
  std::vector<Clip> out;
  Pose rest;
  stand(rest);
  Pose crouch = rest, air = rest, land = rest;
  crouch.rot = {{"upper_leg_l", {-45, 0, 0}}, {"upper_leg_r", {-45, 0, 0}}, {"lower_leg_l", {80, 0, 0}},
                {"lower_leg_r", {80, 0, 0}}, {"torso", {25, 0, 0}}, {"upper_arm_l", {35, 0, -8}},
                {"upper_arm_r", {35, 0, 8}}};
  crouch.hips = {0, -0.16f, 0};
  air.rot = {{"upper_leg_l", {-25, 0, 0}}, {"upper_leg_r", {-5, 0, 0}}, {"lower_leg_l", {40, 0, 0}},
             {"lower_leg_r", {20, 0, 0}}, {"torso", {-4, 0, 0}}, {"upper_arm_l", {-130, 0, -15}},
             {"upper_arm_r", {-130, 0, 15}}, {"lower_arm_l", {-20, 0, 0}}, {"lower_arm_r", {-20, 0, 0}}};
  land = crouch;
  land.rot["upper_arm_l"] = {-40, 0, -20};
  land.rot["upper_arm_r"] = {-40, 0, 20};
  land.hips = {0, -0.1f, 0};
  out.push_back(poses("jump", 0, {{0, rest}, {0.15f, crouch}, {0.4f, air}, {0.65f, land}, {0.85f, rest}}));

  Pose wind = rest, strike = rest, follow = rest;
  wind.rot = {{"upper_leg_r", {40, 0, 0}}, {"lower_leg_r", {70, 0, 0}}, {"upper_arm_l", {-25, 0, -30}},
              {"upper_arm_r", {20, 0, 30}}, {"torso", {8, 10, 0}}};
  strike.rot = {{"upper_leg_r", {-75, 0, 0}}, {"lower_leg_r", {5, 0, 0}}, {"upper_leg_l", {5, 0, 0}},
                {"lower_leg_l", {15, 0, 0}}, {"upper_arm_l", {-40, 0, -35}}, {"upper_arm_r", {30, 0, 35}},
                {"torso", {-10, -10, 0}}};
  follow.rot = {{"upper_leg_r", {-40, 0, 0}}, {"lower_leg_r", {25, 0, 0}}, {"upper_arm_l", {-15, 0, -20}},
                {"upper_arm_r", {10, 0, 20}}};
  out.push_back(poses("kick", 0, {{0, rest}, {0.25f, wind}, {0.42f, strike}, {0.65f, follow}, {0.9f, rest}}));

  Pose reach = rest, pull = rest;
  reach.rot = {{"upper_arm_r", {-75, 0, 5}}, {"lower_arm_r", {-20, 0, 0}}, {"torso", {8, 12, 0}},
               {"head", {5, 5, 0}}};
  pull.rot = {{"upper_arm_r", {-45, 0, 10}}, {"lower_arm_r", {-70, 0, 0}}, {"torso", {-3, -8, 0}},
              {"upper_leg_l", {-10, 0, 0}}, {"lower_leg_l", {10, 0, 0}}};
  out.push_back(poses("door_grab", 0, {{0, rest}, {0.3f, reach}, {0.65f, pull}, {1.0f, rest}}));

  Pose lower = rest, seated = rest;
  lower.rot = {{"upper_leg_l", {-50, 0, 0}}, {"upper_leg_r", {-50, 0, 0}}, {"lower_leg_l", {60, 0, 0}},
               {"lower_leg_r", {60, 0, 0}}, {"torso", {28, 0, 0}}, {"upper_arm_l", {-20, 0, -8}},
               {"upper_arm_r", {-20, 0, 8}}};
  lower.hips = {0, -0.22f, -0.12f};
  seated.rot = {{"upper_leg_l", {-90, 0, -3}}, {"upper_leg_r", {-90, 0, 3}}, {"lower_leg_l", {90, 0, 0}},
                {"lower_leg_r", {90, 0, 0}}, {"torso", {-4, 0, 0}}, {"upper_arm_l", {-30, 0, -6}},
                {"upper_arm_r", {-30, 0, 6}}, {"lower_arm_l", {-45, 0, 0}}, {"lower_arm_r", {-45, 0, 0}}};
  seated.hips = {0, -0.45f, -0.2f};
  out.push_back(poses("sit_down", 0, {{0, rest}, {0.5f, lower}, {1.0f, seated}}));

  Pose hidden = rest, rising = rest;
  hidden.rot = {{"upper_leg_l", {-115, 0, -8}}, {"upper_leg_r", {-115, 0, 8}}, {"lower_leg_l", {140, 0, 0}},
                {"lower_leg_r", {140, 0, 0}}, {"torso", {40, 0, 0}}, {"head", {-20, 0, 0}},
                {"upper_arm_l", {-55, 0, -10}}, {"upper_arm_r", {-55, 0, 10}}, {"lower_arm_l", {-50, 0, 0}},
                {"lower_arm_r", {-50, 0, 0}}};
  hidden.hips = {0, -0.55f, -0.1f};
  rising.rot = {{"upper_leg_l", {-55, 0, -4}}, {"upper_leg_r", {-55, 0, 4}}, {"lower_leg_l", {75, 0, 0}},
                {"lower_leg_r", {75, 0, 0}}, {"torso", {30, 0, 0}}, {"upper_arm_l", {-20, 0, -20}},
                {"upper_arm_r", {-20, 0, 20}}};
  rising.hips = {0, -0.25f, -0.05f};
  out.push_back(poses("stand_up", 0, {{0, hidden}, {0.45f, rising}, {0.9f, rest}}));

  out.push_back(cycle("cleaning", 1.2f, 0, 12, [](float ph, Pose& p) {
    stand(p);
    p.rot["upper_leg_l"] = {-12, 0, 0};
    p.rot["upper_leg_r"] = {-12, 0, 0};
    p.rot["lower_leg_l"] = {20, 0, 0};
    p.rot["lower_leg_r"] = {20, 0, 0};
    p.rot["torso"] = {22, 10 * wave(ph), 0};
    p.rot["upper_arm_r"] = {-60 + 15 * wave(ph), 0, 10 + 15 * wave(ph, 0.25f)};  // wiping in circles
    p.rot["lower_arm_r"] = {-30, 0, 0};
    p.rot["upper_arm_l"] = {-20, 0, -10};
    p.rot["lower_arm_l"] = {-40, 0, 0};
    p.hips = {0, -0.06f, 0};
  }));
  out.push_back(cycle("cooking", 1, 0, 12, [](float ph, Pose& p) {
    stand(p);
    p.rot["torso"] = {10, 0, 0};
    p.rot["head"] = {15, 0, 0};
    p.rot["upper_arm_r"] = {-45 + 8 * wave(ph), 0, 8 + 8 * wave(ph, 0.25f)};  // stirring
    p.rot["lower_arm_r"] = {-60, 0, 0};
    p.rot["upper_arm_l"] = {-35, 0, -8};
    p.rot["lower_arm_l"] = {-55, 0, 0};
  }));
  // Bent over the sink, both forearms together under the tap, rubbing the hands against each other.
  out.push_back(cycle("wash_hands", 0.8f, 0, 12, [](float ph, Pose& p) {
    stand(p);
    p.rot["torso"] = {18, 0, 0};
    p.rot["head"] = {22, 0, 0};
    p.rot["upper_arm_l"] = {-40 + 6 * wave(ph), 0, 16};
    p.rot["upper_arm_r"] = {-40 - 6 * wave(ph), 0, -16};
    p.rot["lower_arm_l"] = {-50 + 10 * wave(ph, 0.25f), 0, 0};
    p.rot["lower_arm_r"] = {-50 - 10 * wave(ph, 0.25f), 0, 0};
  }));
  return out;
}

std::vector<Clip> dances() {
  std::vector<Clip> out;
  // Arms punch up by turns on each beat, knees bounce.
  out.push_back(cycle("dance_1", 1, 0, 16, [](float ph, Pose& p) {
    // The arms peak half a cycle apart. At its peak an arm is at -30 - 120 = -150 with the elbow
    // at only -10, so it is nearly straight up; at 0 it is back at -30 with the elbow folded to
    // -90.
    float l = bump(ph), r = bump(ph, 0.5f);
    p.rot["upper_arm_l"] = {-30 - 120 * l, 0, -10};
    p.rot["upper_arm_r"] = {-30 - 120 * r, 0, 10};
    p.rot["lower_arm_l"] = {-90 + 80 * l, 0, 0};
    p.rot["lower_arm_r"] = {-90 + 80 * r, 0, 0};
    // Two bounces a cycle: straight at ph 0 and 0.5, when the punches land, and deepest halfway
    // between them.
    float b = 0.5f - 0.5f * std::cos(4 * kPi * ph);
    p.rot["upper_leg_l"] = {-15 * b, 0, 0};
    p.rot["upper_leg_r"] = {-15 * b, 0, 0};
    p.rot["lower_leg_l"] = {30 * b, 0, 0};
    p.rot["lower_leg_r"] = {30 * b, 0, 0};
    p.rot["head"] = {8 * b, 0, 0};
    p.hips = {0, -0.06f * b, 0};
  }));
  // Side steps with the hips swaying and the arms out like wings.
  out.push_back(cycle("dance_2", 1.2f, 0, 16, [](float ph, Pose& p) {
    float s = wave(ph);
    p.hips = {0.15f * s, -0.03f * std::fabs(s), 0};
    p.rot["hips"] = {0, 0, -8 * s};
    p.rot["torso"] = {0, 0, 10 * s};
    p.rot["head"] = {0, 0, -6 * s};
    // Both arms get the same -20 * s, so they tilt together like a seesaw: at s = 1 the left is
    // level at -90 and the right lowered to 50.
    p.rot["upper_arm_l"] = {0, 0, -70 - 20 * s};
    p.rot["upper_arm_r"] = {0, 0, 70 - 20 * s};
    p.rot["lower_arm_l"] = {-20, 0, 0};
    p.rot["lower_arm_r"] = {-20, 0, 0};
    // Cancels the -8 * s of the hips above it, so the legs stay upright while the pelvis sways.
    p.rot["upper_leg_l"] = {0, 0, 8 * s};
    p.rot["upper_leg_r"] = {0, 0, 8 * s};
  }));
  // The twist: hips and shoulders turn against each other on bent knees.
  out.push_back(cycle("dance_3", 0.8f, 0, 16, [](float ph, Pose& p) {
    float s = wave(ph);
    // The hips' 30, the torso's -45 and the head's 15 add up to 0, so the face stays about forward
    // while the body twists.
    p.rot["hips"] = {0, 30 * s, 0};
    p.rot["torso"] = {10, -45 * s, 0};
    p.rot["head"] = {0, 15 * s, 0};
    p.rot["upper_leg_l"] = {-30, 0, 0};
    p.rot["upper_leg_r"] = {-30, 0, 0};
    p.rot["lower_leg_l"] = {45, 0, 0};
    p.rot["lower_leg_r"] = {45, 0, 0};
    p.rot["upper_arm_l"] = {-20, 0, -35};
    p.rot["upper_arm_r"] = {-20, 0, 35};
    p.rot["lower_arm_l"] = {-95, 0, 0};
    p.rot["lower_arm_r"] = {-95, 0, 0};
    p.hips = {0, -0.12f, 0};
  }));
  // Clapping overhead while stepping from foot to foot.
  out.push_back(cycle("dance_4", 1, 0, 16, [](float ph, Pose& p) {
    // 1 at ph 0 and 0.5, so there are two claps a cycle. The arms are then at 150 + 20 = 170
    // degrees, almost overhead, and open to 125 with straight elbows in between.
    float clap = 0.5f + 0.5f * std::cos(4 * kPi * ph);
    p.rot["upper_arm_l"] = {0, 0, -150 + 25 * (1 - clap)};
    p.rot["upper_arm_r"] = {0, 0, 150 - 25 * (1 - clap)};
    p.rot["lower_arm_l"] = {0, 0, -20 * clap};
    p.rot["lower_arm_r"] = {0, 0, 20 * clap};
    p.rot["upper_leg_l"] = {-30 * bump(ph), 0, -5};
    p.rot["upper_leg_r"] = {-30 * bump(ph, 0.5f), 0, 5};
    p.rot["lower_leg_l"] = {50 * bump(ph), 0, 0};
    p.rot["lower_leg_r"] = {50 * bump(ph, 0.5f), 0, 0};
    p.rot["head"] = {-10, 0, 0};
    p.hips = {0.04f * wave(ph), 0.02f * std::fabs(wave(ph)), 0};
  }));
  // A spin on the spot with the arms flung out, once round every two seconds.
  out.push_back(cycle("dance_5", 2, 0, 16, [](float ph, Pose& p) {
    // The last of the 16 keys is at 337.5 degrees and the loop returns to the first at 0. That
    // closes the turn with one more step of 22.5 as long as the loader blends rotations the
    // shorter way round.
    p.rot["hips"] = {0, 360 * ph, 0};
    p.rot["torso"] = {-5, 0, 0};
    p.rot["head"] = {-10, 0, 0};
    p.rot["upper_arm_l"] = {0, 0, -85 + 10 * wave(2 * ph)};
    p.rot["upper_arm_r"] = {0, 0, 85 - 10 * wave(2 * ph)};
    p.rot["upper_leg_l"] = {-10 * bump(2 * ph), 0, 0};
    p.rot["lower_leg_l"] = {25 * bump(2 * ph), 0, 0};
    p.hips = {0, 0.03f * bump(2 * ph), 0};
  }));
  return out;
}

void keeper_ready(Pose& p) {
  // The crouch shared by keeper_idle and the start of keeper_dive, so that the dive can begin from
  // the idle stance.
  p.rot["upper_leg_l"] = {-25, 0, -12};
  p.rot["upper_leg_r"] = {-25, 0, 12};
  p.rot["lower_leg_l"] = {40, 0, 0};
  p.rot["lower_leg_r"] = {40, 0, 0};
  p.rot["torso"] = {22, 0, 0};
  p.rot["head"] = {-15, 0, 0};
  p.rot["upper_arm_l"] = {-40, 0, -35};
  p.rot["upper_arm_r"] = {-40, 0, 35};
  p.rot["lower_arm_l"] = {-30, 0, 0};
  p.rot["lower_arm_r"] = {-30, 0, 0};
  p.hips = {0, -0.12f, 0};
}

std::vector<Clip> sports() {
  std::vector<Clip> out;
  out.push_back(cycle("keeper_idle", 1.2f, 0, 12, [](float ph, Pose& p) {
    keeper_ready(p);
    p.hips.x = 0.06f * wave(ph);  // shuffling from side to side
    // Adds to the -0.12 from keeper_ready(), so the hips come up to -0.10 at either end of the
    // shuffle.
    p.hips.y += 0.02f * std::fabs(wave(ph));
  }));
  Pose ready, push, flight, down;
  keeper_ready(ready);
  push = ready;
  push.rot["lower_leg_l"] = {60, 0, 0};
  push.rot["lower_leg_r"] = {60, 0, 0};
  push.hips = {0.1f, -0.2f, 0};
  // Not copied from ready: the parts left out go back to rest. The hips carry the whole body, so
  // rolling them by -75 tips the head towards +x, the way the offset moves.
  flight.rot = {{"hips", {0, 0, -75}}, {"upper_arm_l", {0, 0, -160}}, {"upper_arm_r", {0, 0, 160}},
                {"upper_leg_l", {0, 0, -10}}, {"lower_leg_l", {10, 0, 0}}, {"head", {0, 0, 20}}};
  flight.hips = {0.6f, -0.15f, 0};
  down = flight;
  down.rot["hips"] = {0, 0, -88};
  down.rot["lower_leg_l"] = {35, 0, 0};
  down.hips = {1.0f, -0.75f, 0};
  // The down pose is given twice to keep the keeper on the ground from 0.75 to 1.1 s; the clip
  // ends lying there.
  out.push_back(poses("keeper_dive", 0, {{0, ready}, {0.18f, push}, {0.45f, flight}, {0.75f, down}, {1.1f, down}}));

  out.push_back(cycle("race_run", 0.55f, 5.5f, 12, [](float ph, Pose& p) { gait(p, ph, 55, 90, 55, -85, 16, 0.07f); }));
  Pose run_in, lead, clear;
  // The race_run stride frozen at phase 0. Keep these numbers and the 5.5 root speed the same as
  // in race_run, or the runner jolts when going into and out of the jump.
  gait(run_in, 0, 55, 90, 55, -85, 16, 0.07f);
  lead.rot = {{"upper_leg_r", {-85, 0, 0}}, {"lower_leg_r", {5, 0, 0}}, {"upper_leg_l", {25, 0, -35}},
              {"lower_leg_l", {95, 0, 0}}, {"torso", {35, 0, 0}}, {"upper_arm_l", {-70, 0, -10}},
              {"upper_arm_r", {35, 0, 10}}, {"lower_arm_l", {-10, 0, 0}}, {"lower_arm_r", {-40, 0, 0}}};
  lead.hips = {0, 0.05f, 0};
  clear = lead;
  clear.rot["upper_leg_r"] = {-40, 0, 0};
  clear.rot["upper_leg_l"] = {-30, 0, -20};
  clear.rot["torso"] = {20, 0, 0};
  out.push_back(poses("race_jump_start", 5.5f, {{0, run_in}, {0.2f, lead}, {0.45f, clear}, {0.6f, run_in}}));
  return out;
}

// ---- the dog, the doors, the props ---------------------------------------------------------------

std::vector<Clip> others() {
  std::vector<Clip> out;
  Clip idle = cycle("dog_idle", 2, 0, 16, [](float ph, Pose& p) {
    p.rot["tail"] = {-25, 35 * wave(4 * ph), 0};
    p.rot["head"] = {3 * wave(ph), 12 * wave(ph, 0.3f), 0};
  });
  idle.tracks.erase("hips");
  for (int i = 0; i < 16; ++i) {
    float ph = float(i) / 16;
    idle.tracks["body"].position.push_back({ph * 2, {0, 0.006f * wave(ph), 0}});
  }
  out.push_back(idle);
  Clip run = cycle("dog_run", 0.4f, 4.0f, 12, [](float ph, Pose& p) {
    float s = wave(ph);
    p.rot["leg_fl"] = {-45 * s, 0, 0};
    p.rot["leg_fr"] = {-40 * wave(ph, 0.05f), 0, 0};
    p.rot["leg_bl"] = {45 * s, 0, 0};
    p.rot["leg_br"] = {40 * wave(ph, 0.05f), 0, 0};
    p.rot["body"] = {8 * wave(ph, 0.25f), 0, 0};
    p.rot["head"] = {-6 * wave(ph, 0.25f), 0, 0};
    p.rot["tail"] = {-40, 10 * s, 0};
  });
  run.tracks.erase("hips");
  for (int i = 0; i < 12; ++i) {
    float ph = float(i) / 12;
    run.tracks["body"].position.push_back({ph * 0.4f, {0, 0.04f * std::fabs(wave(ph, 0.25f)), 0}});
  }
  out.push_back(run);

  // Door leaves turn about their hinge: "in" towards the door's back (-z), "out" towards its front.
  for (auto [name, turn] : {std::pair{"door_open_in", 90.0f}, std::pair{"door_open_out", -90.0f}}) {
    Clip c{name, 1, false, 0, true, {}};
    c.tracks["hinge"].rotation = {{0, {}}, {1, {0, turn, 0}}};
    out.push_back(c);
  }
  // The football keeper's side-to-side patrol of the goal line: his own controller moves the body
  // below him (the part named "KeeperBody") along his right-hand axis, 1.3 m each way.
  Clip patrol{"keeper_shuffle", 3.2f, true, 0, false, {}};
  for (int i = 0; i < 16; ++i) {
    const float phase = float(i) / 16;
    patrol.tracks["KeeperBody"].position.push_back({phase * patrol.duration, {1.3f * wave(phase), 0, 0}});
  }
  out.push_back(patrol);
  Clip chair{"chair_slide_back", 0.6f, false, 0, true, {}};
  chair.tracks["."].position = {{0, {}}, {0.6f, {0, 0, -0.45f}}};
  out.push_back(chair);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_anim_assets ASSETS_DIR\n";
    return 2;
  }
  std::filesystem::path clips = std::filesystem::path(argv[1]) / "anim" / "clips";
  // An existing folder is fine here. It has to come before write_clip(), which does not create
  // one.
  std::filesystem::create_directories(clips);
  int count = 0;
  // The clip name is the file name, so names must be unique across all the groups; a later
  // duplicate would replace the earlier file and still be counted.
  for (const auto& group : {locomotion(), actions(), dances(), sports(), others()}) {
    for (const Clip& c : group) {
      write_clip(clips, c);
      ++count;
    }
  }
  std::cout << "wrote " << count << " clips to " << clips.string() << "\n";
  return 0;
}
