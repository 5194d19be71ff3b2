#pragma once

namespace fd::bench {

// How the family car of the prefab drives, in simulated time on a flat floor: figures for a person
// to judge its feel by, not a cost in time.
struct CarFigures {
  float top_kmh = 0;            // the controller's top speed
  float to_50_s = 0;            // full throttle from standing to 50 km/h, seconds
  float to_top_s = 0;           // ... to 95% of the top speed, seconds
  float circle_slow_m = 0;      // turning circle at full lock, about 15 km/h (kerb to kerb, m)
  float circle_50_m = 0;        // ... at 50 km/h held with the throttle
  float brake_50_m = 0;         // full brakes from 50 km/h to standing, metres
  float coast_drag5_50_m = 0;   // nobody at the wheel, drag 5 (getting out), from 50 km/h
  float coast_drag5_top_m = 0;  // ... from the top speed
  float max_roll_deg = 0;       // the most the body leaned in the 50 km/h circle
};

CarFigures run_car_bench();
void print_car_figures(const CarFigures& f);

}  // namespace fd::bench
