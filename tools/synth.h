#pragma once
// The building blocks of the game's sounds: deterministic noise, filters, envelopes, and the
// handling of loops (filters run around the circle so that the end leads into the start).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;
inline constexpr double kTau = 2 * std::numbers::pi;

using Samples = std::vector<float>;

inline Samples of_length(double seconds) { return Samples(size_t(std::lround(seconds * kRate)), 0.0f); }
inline double time_of(size_t i) { return double(i) / kRate; }
inline double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// Deterministic white noise in -1..1 (xorshift32).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) / float(1 << 24) * 2 - 1;  // the top 24 bits, as a float holds them
  }
  float between(float lo, float hi) { return lo + (next() + 1) * 0.5f * (hi - lo); }

 private:
  uint32_t state_;
};

// A second-order band-pass filter (the audio cookbook's, constant peak gain).
class BandPass {
 public:
  BandPass(double hz, double q) {
    double w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0_ = alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  float operator()(float x) {
    double y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return float(y);
  }

 private:
  double b0_, a1_, a2_, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class LowPass {
 public:
  explicit LowPass(double hz) : k_(1 - std::exp(-kTau * hz / kRate)) {}
  float operator()(float x) { return y_ += float(k_ * (x - y_)); }

 private:
  double k_;
  float y_ = 0;
};

// 0 -> 1 over `seconds` along half a cosine: no corner for the ear to hear as a click.
inline double rise(double t, double seconds) {
  if (t <= 0) return 0;
  if (t >= seconds) return 1;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

// An envelope that rises over `attack`, then falls away exponentially with time constant `decay`.
inline double strike(double t, double attack, double decay) {
  return t < 0 ? 0 : rise(t, attack) * std::exp(-t / decay);
}

// Fades the first and last moments so that a one-shot begins and ends at exact silence.
inline void soften_ends(Samples& s, double in_seconds, double out_seconds) {
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] *= float(rise(time_of(i), in_seconds) * rise(time_of(s.size() - 1 - i), out_seconds));
  }
}

inline void normalise(Samples& s, float peak) {
  float top = 0;
  for (float x : s) top = std::max(top, std::fabs(x));
  if (top > 0) {
    for (float& x : s) x *= peak / top;
  }
}

// Runs a filter around a loop: a first lap settles its state so that the second, which is kept,
// carries the end's state into the start.
inline void filter_around(Samples& s, const std::function<float(float)>& filter) {
  for (float x : s) filter(x);
  for (float& x : s) x = filter(x);
}

}  // namespace synth
