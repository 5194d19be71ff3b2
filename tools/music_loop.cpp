#include "tools/music_loop.h"

#include <utility>
#include <vector>

namespace synth {
namespace {

// The music: eight bars of 4/4 at 96 beats a minute (exactly 20 seconds) in C major, over
// C - Am - F - G - C - Am - Dm - G, which leads back to the first bar. Soft pads hold the chords, a
// broken chord moves in eighths, the bass walks on the first and third beats, a flute-like tune sings.
constexpr double kBeat = 60.0 / 96;
constexpr int kBars = 8;

struct Chord {
  int root;  // MIDI note of the bass
  int third, fifth;  // semitones above the root
};
constexpr Chord kChords[kBars] = {{48, 4, 7}, {45, 3, 7}, {41, 4, 7}, {43, 4, 7},
                                  {48, 4, 7}, {45, 3, 7}, {38, 3, 7}, {43, 4, 7}};

struct Note {
  double beat;    // from the loop's start
  double beats;   // held for
  int midi;
};
// Bar by bar: G C E | D C A | A C F E | D | E G E C | C E A | F E D A | B D
constexpr Note kTune[] = {
    {0, 1, 67},  {1, 1, 72},  {2, 2, 76},  {4, 1, 74},  {5, 1, 72},  {6, 2, 69},  {8, 1, 69},
    {9, 1, 72},  {10, 1, 77}, {11, 1, 76}, {12, 3, 74}, {16, 1, 76}, {17, 1, 79}, {18, 1, 76},
    {19, 1, 72}, {20, 1, 72}, {21, 1, 76}, {22, 2, 69}, {24, 1, 77}, {25, 1, 76}, {26, 1, 74},
    {27, 1, 69}, {28, 2, 71}, {30, 2, 74},
};

struct Voice {
  double attack, decay, sustain, release;  // seconds, seconds, level, seconds
  std::vector<std::pair<double, double>> partials;  // (ratio, level)
  double vibrato = 0;  // depth as a share of the pitch, after the first 0.15 s
  double detune = 0;   // a second copy this share sharp: a slow chorus
};

const Voice kPad{0.5, 1.5, 0.6, 0.8, {{1, 1}, {2, 0.15}}, 0, 0.003};
const Voice kHarp{0.004, 0.35, 0.0, 0.25, {{1, 1}, {2, 0.3}, {3, 0.1}}};
const Voice kBass{0.01, 0.6, 0.3, 0.12, {{1, 1}, {2, 0.25}, {3, 0.05}}};
const Voice kFlute{0.045, 0.4, 0.8, 0.18, {{1, 1}, {2, 0.12}, {3, 0.04}}, 0.004};

// The voice's level `t` seconds into a note that is still held.
double held_level(const Voice& v, double t) {
  return rise(t, v.attack) * (v.sustain + (1 - v.sustain) * std::exp(-t / v.decay));
}

// Adds one note, wrapping around the loop's end.
void play(Samples& s, const Voice& v, double start, double held, double hz, float gain) {
  size_t length = size_t((held + v.release) * kRate);
  size_t first = size_t(std::lround(start * kRate));
  double phase = 0, phase2 = 0;
  for (size_t i = 0; i < length; ++i) {
    double t = time_of(i);
    double level = t < held ? held_level(v, t) : held_level(v, held) * rise(held + v.release - t, v.release);
    double wobble = v.vibrato * rise(t - 0.15, 0.2) * std::sin(kTau * 5 * t);
    phase += kTau * hz * (1 + wobble) / kRate;
    phase2 += kTau * hz * (1 + wobble + v.detune) / kRate;
    double x = 0;
    for (const auto& [ratio, lv] : v.partials) {
      x += lv * std::sin(ratio * phase);
      if (v.detune > 0) x += lv * std::sin(ratio * phase2);
    }
    s[(first + i) % s.size()] += gain * float(x * level);
  }
}

// A small room: four damped combs into two all-passes (Schroeder's reverb), run around the loop.
void add_room(Samples& s, float wet) {
  struct Comb {
    Samples line;
    size_t head = 0;
    float damped = 0;  // the walls soak up the highs a little on every echo
  };
  std::vector<Comb> combs;
  for (size_t length : {1557, 1617, 1491, 1422}) combs.push_back({Samples(length, 0.0f)});
  Samples out(s.size(), 0.0f);
  for (int lap = 0; lap < 2; ++lap) {  // the first lap fills the delay lines with the end of the loop
    for (size_t i = 0; i < s.size(); ++i) {
      float sum = 0;
      for (Comb& c : combs) {
        float y = c.line[c.head];
        c.damped = 0.7f * y + 0.3f * c.damped;
        c.line[c.head] = s[i] + 0.8f * c.damped;
        c.head = (c.head + 1) % c.line.size();
        sum += y;
      }
      out[i] = 0.25f * sum;
    }
  }
  for (size_t length : {225, 556}) {
    Samples line(length, 0.0f);
    size_t head = 0;
    Samples in = out;
    for (int lap = 0; lap < 2; ++lap) {
      for (size_t i = 0; i < in.size(); ++i) {
        float y = line[head] - 0.5f * in[i];
        line[head] = in[i] + 0.5f * y;
        head = (head + 1) % length;
        out[i] = y;
      }
    }
  }
  for (size_t i = 0; i < s.size(); ++i) s[i] += wet * out[i];
}

}  // namespace

Samples music_loop() {
  Samples s = of_length(kBars * 4 * kBeat);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    double at = bar * 4 * kBeat;
    const int tones[4] = {c.root + 12, c.root + 12 + c.third, c.root + 12 + c.fifth, c.root + 24};
    for (int tone : {tones[0], tones[1], tones[2]}) play(s, kPad, at, 4 * kBeat, midi_hz(tone), 0.05f);
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int e = 0; e < 8; ++e) play(s, kHarp, at + e * kBeat / 2, kBeat / 2, midi_hz(tones[pattern[e]]), 0.09f);
    play(s, kBass, at, 1.8 * kBeat, midi_hz(c.root), 0.28f);
    play(s, kBass, at + 2 * kBeat, 1.8 * kBeat, midi_hz(c.root + (bar % 2 ? 7 : 0)), 0.22f);
  }
  for (const Note& n : kTune) play(s, kFlute, n.beat * kBeat, n.beats * kBeat * 0.92, midi_hz(n.midi), 0.2f);
  add_room(s, 0.25f);
  normalise(s, 0.5f);
  return s;
}

}  // namespace synth
