#pragma once
// How long the frames take, measured where they are shown: each sample runs from one buffer swap to
// the next. The wall time is what the player sees; the CPU time is the main thread's own share of it
// (the game's step, the draw calls and whatever the GL driver does on this thread). A software
// rasteriser's worker threads are not in it, so a frame far longer than its CPU time waits on them
// (or on the display).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fd {

struct FrameSample {
  double time = 0;       // seconds since the meter's first frame, at this frame's swap
  float frame_ms = 0;    // wall time since the previous swap
  float cpu_ms = 0;      // the main thread's CPU time since the previous swap
  int draw_calls = 0;
  int triangles = 0;
  float render_scale = 1;  // of the 3D view: drawn pixels per window pixel along each side
};

// Median, 95th percentile and rate of a run of frames.
struct FrameSummary {
  size_t frames = 0;
  double median_ms = 0, p95_ms = 0;
  double fps = 0;  // frames over their total time
};

// Nearest-rank percentiles (the 95th of 20 frames is the 19th longest, not an interpolation).
FrameSummary summarise_frames(std::vector<float> frame_ms);

// One line of a frame log: "time frame_ms cpu_ms draws triangles", seconds and milliseconds.
std::string frame_log_line(const FrameSample& s);

// Seconds of the main thread's CPU time, and of the wall clock.
double thread_cpu_seconds();
double wall_seconds();

class FrameMeter {
 public:
  // Call after each swap. The first call only starts the clocks: it records no sample.
  void frame_shown(int draw_calls, int triangles, float render_scale);
  // As frame_shown, with the clocks read by the caller (tests feed their own).
  void frame_shown_at(double wall, double cpu, int draw_calls, int triangles, float render_scale);

  bool has_sample() const { return samples_ > 0; }
  const FrameSample& last() const { return last_; }
  // Frames a second and mean times over about the last half second, steadier than one frame.
  float fps() const { return fps_; }
  float mean_frame_ms() const { return mean_frame_ms_; }
  float mean_cpu_ms() const { return mean_cpu_ms_; }

  // Every sample, as it is taken (the frame log, the windowed benchmark).
  void set_sink(std::function<void(const FrameSample&)> sink) { sink_ = std::move(sink); }

 private:
  static constexpr double kWindowSeconds = 0.5;
  std::function<void(const FrameSample&)> sink_;
  bool started_ = false;
  double start_ = 0, last_wall_ = 0, last_cpu_ = 0;
  uint64_t samples_ = 0;
  FrameSample last_;
  // The averaging window being filled, and the figures of the last full one.
  double window_start_ = 0, window_frame_ms_ = 0, window_cpu_ms_ = 0;
  int window_frames_ = 0;
  float fps_ = 0, mean_frame_ms_ = 0, mean_cpu_ms_ = 0;
};

}  // namespace fd
