/*
 * Turns clock readings into per-frame samples and short-window averages, and sums up whole runs of
 * frame times. frame_shown reads both clocks and hands them to frame_shown_at, which takes the
 * difference from the previous call, adds it to the window and passes the sample to the sink.
 * summarise_frames works apart from the meter, on a list of times.
 */
#include "engine/render/frame_meter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace fd {

FrameSummary summarise_frames(std::vector<float> frame_ms) {
  FrameSummary s;
  s.frames = frame_ms.size();
  if (frame_ms.empty()) return s;
  std::sort(frame_ms.begin(), frame_ms.end());
  // Ten frames at 0.95 give ceil(9.5) = 10, so index 9, the longest; the clamp keeps the index
  // inside the list.
  auto rank = [&](double p) {
    size_t r = size_t(std::ceil(p * double(frame_ms.size())));
    return double(frame_ms[std::clamp<size_t>(r, 1, frame_ms.size()) - 1]);
  };
  size_t n = frame_ms.size();
  s.median_ms = n % 2 ? frame_ms[n / 2] : (double(frame_ms[n / 2 - 1]) + frame_ms[n / 2]) * 0.5;
  s.p95_ms = rank(0.95);
  double total = 0;
  for (float ms : frame_ms) total += ms;
  // Long frames weigh more here than in a mean of rates: 10 ms and 30 ms give 2 * 1000 / 40 = 50,
  // not 66.7.
  s.fps = total > 0 ? double(n) * 1000.0 / total : 0;
  return s;
}

std::string frame_log_line(const FrameSample& s) {
  char line[128];
  std::snprintf(line, sizeof line, "%.4f %.3f %.3f %d %d", s.time, double(s.frame_ms), double(s.cpu_ms),
                s.draw_calls, s.triangles);
  return line;
}

double thread_cpu_seconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
#endif
  return double(std::clock()) / CLOCKS_PER_SEC;  // the whole process: an overestimate, never zero
}

double wall_seconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void FrameMeter::frame_shown(int draw_calls, int triangles, float render_scale) {
  frame_shown_at(wall_seconds(), thread_cpu_seconds(), draw_calls, triangles, render_scale);
}

void FrameMeter::frame_shown_at(double wall, double cpu, int draw_calls, int triangles, float render_scale) {
  if (!started_) {
    started_ = true;
    start_ = window_start_ = last_wall_ = wall;
    last_cpu_ = cpu;
    return;
  }
  FrameSample s;
  s.time = wall - start_;
  s.frame_ms = float((wall - last_wall_) * 1000.0);
  s.cpu_ms = float(std::max(cpu - last_cpu_, 0.0) * 1000.0);
  s.draw_calls = draw_calls;
  s.triangles = triangles;
  s.render_scale = render_scale;
  last_wall_ = wall;
  last_cpu_ = cpu;
  last_ = s;
  ++samples_;
  window_frame_ms_ += s.frame_ms;
  window_cpu_ms_ += s.cpu_ms;
  ++window_frames_;
  // The first sample closes its window at once, so the averages hold measured figures from then on
  // instead of zeros until the first window is full.
  if (wall - window_start_ >= kWindowSeconds || samples_ == 1) {
    fps_ = window_frame_ms_ > 0 ? float(window_frames_ * 1000.0 / window_frame_ms_) : 0;
    mean_frame_ms_ = float(window_frame_ms_ / window_frames_);
    mean_cpu_ms_ = float(window_cpu_ms_ / window_frames_);
    window_start_ = wall;
    window_frame_ms_ = window_cpu_ms_ = 0;
    window_frames_ = 0;
  }
  // Called last, so a sink that reads the meter finds this sample already counted.
  if (sink_) sink_(s);
}

}  // namespace fd
