// Synthesises every sound of the game as a WAV file (16-bit PCM, 44.1 kHz, mono) into a folder:
//
//   make_sounds OUTPUT_DIR
//
// No sound comes from elsewhere; each one is built here from oscillators, noise and filters. One-shots
// start and end at silence behind smooth edges, so none of them clicks. The loops (the engine and the
// music) are rendered around a circle: whatever rings past the end (a note's release, the reverb)
// lands at the start, so the last sample leads into the first as any sample leads into the next.
// The same program always writes the same bytes (fixed noise seeds).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/music_loop.h"
#include "tools/synth.h"

namespace {

using namespace synth;

// ---- one-shots -------------------------------------------------------------------------------------

Samples typing() {
  Samples s = of_length(0.05);
  Noise noise(11);
  BandPass tick(3600, 1.4);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = time_of(i);
    float hiss = tick(noise.next()) * float(strike(t, 0.0005, 0.005));
    float body = float(std::sin(kTau * 230 * t) * strike(t, 0.001, 0.01));
    s[i] = hiss + 0.5f * body;
  }
  soften_ends(s, 0.0005, 0.01);
  normalise(s, 0.35f);
  return s;
}

Samples click() {
  Samples s = of_length(0.08);
  Noise noise(23);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = time_of(i);
    double hz = 900 + 600 * std::exp(-t / 0.01);  // a quick downward flick of pitch
    phase += kTau * hz / kRate;
    s[i] = float(std::sin(phase) * strike(t, 0.001, 0.016) + 0.2 * noise.next() * strike(t, 0.0003, 0.002));
  }
  soften_ends(s, 0.0005, 0.015);
  normalise(s, 0.5f);
  return s;
}

// A struck bell-like note: a few partials, the higher ones dying sooner.
void bell(Samples& s, double start, double hz, double decay, float gain) {
  const double partials[][2] = {{1, 1}, {2, 0.35}, {3, 0.12}, {4.2, 0.06}};
  for (size_t i = size_t(start * kRate); i < s.size(); ++i) {
    double t = time_of(i) - start;
    double v = 0;
    for (const auto& [ratio, level] : partials) {
      v += level * std::sin(kTau * hz * ratio * t) * std::exp(-t * ratio / decay);
    }
    s[i] += gain * float(v * rise(t, 0.002));
  }
}

Samples buy() {
  Samples s = of_length(0.6);
  bell(s, 0.0, midi_hz(83), 0.35, 0.8f);   // B5
  bell(s, 0.09, midi_hz(88), 0.45, 1.0f);  // E6: up a fourth, "ka-ching"
  Noise noise(37);
  BandPass shimmer(7000, 2);
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] += 0.15f * shimmer(noise.next()) * float(strike(time_of(i) - 0.09, 0.002, 0.05));
  }
  soften_ends(s, 0.001, 0.12);
  normalise(s, 0.55f);
  return s;
}

// A right answer: three bell notes rising through a major chord, bright and quick.
Samples correct() {
  Samples s = of_length(0.75);
  bell(s, 0.0, midi_hz(84), 0.3, 0.7f);   // C6
  bell(s, 0.1, midi_hz(88), 0.3, 0.8f);   // E6
  bell(s, 0.2, midi_hz(91), 0.45, 1.0f);  // G6
  soften_ends(s, 0.001, 0.15);
  normalise(s, 0.5f);
  return s;
}

// A soft square-ish tone (odd harmonics, falling fast) between start and end.
void buzz(Samples& s, double start, double end, double hz) {
  for (size_t i = size_t(start * kRate); i < s.size() && time_of(i) < end; ++i) {
    double t = time_of(i) - start;
    double v = 0;
    for (int k = 1; k <= 9; k += 2) v += std::sin(kTau * hz * k * t) / std::pow(k, 1.6);
    s[i] += float(v * rise(t, 0.006) * rise(end - time_of(i), 0.03));
  }
}

Samples error() {
  Samples s = of_length(0.45);
  buzz(s, 0.0, 0.18, midi_hz(63));   // E flat 4
  buzz(s, 0.21, 0.43, midi_hz(58));  // down to B flat 3: "uh-oh"
  soften_ends(s, 0.001, 0.01);
  normalise(s, 0.35f);  // a dense tone: kept lower to sound as loud as the others
  return s;
}

// A referee's whistle: a high tone warbled by the pea inside, with a little breath.
Samples whistle() {
  Samples s = of_length(0.7);
  Noise noise(41);
  BandPass breath(2400, 3);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = time_of(i);
    double trill = std::sin(kTau * 27 * t);
    phase += kTau * (2400 + 70 * trill) / kRate;
    double tone = std::sin(phase) * (0.8 + 0.2 * trill);
    double env = rise(t, 0.03) * rise(0.7 - t, 0.09);
    s[i] = float((tone + 0.25 * breath(noise.next())) * env);
  }
  soften_ends(s, 0.001, 0.01);
  normalise(s, 0.4f);
  return s;
}

// A small crowd: voices shouting an open "ah" that rises with excitement, over clapping.
Samples cheer() {
  Samples s = of_length(1.8);
  Noise noise(53);
  Samples voices(s.size(), 0.0f);
  for (int v = 0; v < 18; ++v) {
    double f0 = noise.between(170, 380), onset = noise.between(0, 0.2), length = noise.between(1.0f, 1.55f);
    double wobble_hz = noise.between(4.5f, 7), wobble_at = noise.between(0, 6.28f);
    int harmonics = std::min(24, int(4500 / f0));
    double phase = 0;
    for (size_t i = size_t(onset * kRate); i < s.size(); ++i) {
      double t = time_of(i) - onset;
      if (t > length) break;
      double hz = f0 * (1 + 0.12 * rise(t, 0.35)) * (1 + 0.02 * std::sin(kTau * wobble_hz * t + wobble_at));
      phase += kTau * hz / kRate;
      double saw = 0;
      for (int k = 1; k <= harmonics; ++k) saw += std::sin(k * phase) / k;
      voices[i] += float(saw * rise(t, 0.06) * rise(length - t, 0.3));
    }
  }
  BandPass first(750, 4), second(1150, 5);  // the mouth shapes the "ah"
  LowPass chest(900);
  for (size_t i = 0; i < s.size(); ++i) {
    float x = voices[i];
    s[i] = first(x) + 0.7f * second(x) + 0.15f * chest(x);
  }
  // Clapping: a dozen pairs of hands, a clap every 10 to 40 ms among them.
  BandPass hands(1600, 1.2);
  double last_clap = -1, next_clap = 0.05;
  float clap_level = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = time_of(i);
    if (t >= next_clap) {
      last_clap = t;
      clap_level = noise.between(0.3f, 0.7f);
      next_clap = t + noise.between(0.01f, 0.04f);
    }
    s[i] += clap_level * hands(noise.next()) * float(strike(t - last_clap, 0.0005, 0.004));
  }
  for (size_t i = 0; i < s.size(); ++i) s[i] *= float(rise(time_of(i), 0.12) * rise(1.8 - time_of(i), 0.85));
  soften_ends(s, 0.001, 0.01);
  normalise(s, 0.6f);
  return s;
}

// A door: the latch, a wooden creak as it swings, and the thud as it shuts.
Samples door() {
  Samples s = of_length(0.8);
  Noise noise(67);
  // Latch: a tiny metallic tick.
  for (size_t i = 0; i < s.size(); ++i) {
    double t = time_of(i);
    s[i] += float(0.4 * std::sin(kTau * 2100 * t) * strike(t, 0.0005, 0.006) +
                  0.3 * noise.next() * strike(t, 0.0002, 0.002));
  }
  // Creak: stick-slip pulses at a wandering rate ring the wood's resonances.
  BandPass wood_low(620, 8), wood_high(1450, 10);
  double next_pulse = 0.06;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = time_of(i);
    float pulse = 0;
    if (t >= next_pulse && t < 0.45) {
      pulse = noise.between(0.6f, 1);
      next_pulse = t + 1 / (55 + 30 * std::sin(kTau * 2.2 * t) + noise.between(-6, 6));
    }
    double swell = rise(t - 0.06, 0.08) * rise(0.45 - t, 0.1);
    s[i] += float(swell) * (wood_low(pulse) + 0.6f * wood_high(pulse)) * 40;  // narrow filters pass little
  }
  // Thud: a low knock with a short muffled crack.
  LowPass muffle(500);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = time_of(i) - 0.5;
    if (t < 0) continue;
    double hz = 55 + 25 * std::exp(-t / 0.03);
    s[i] += float(0.9 * std::sin(kTau * hz * t) * strike(t, 0.002, 0.08)) +
            1.5f * muffle(noise.next()) * float(strike(t, 0.001, 0.02));
  }
  soften_ends(s, 0.0005, 0.05);
  normalise(s, 0.6f);
  return s;
}

// ---- loops -------------------------------------------------------------------------------------------

// An idling car engine, one second around: firing pulses at 32 Hz (every frequency used is a whole
// number of cycles per second, so the loop closes exactly) with a pulsing rumble.
Samples engine_loop() {
  Samples s = of_length(1.0);
  Noise noise(71);
  double phases[30];
  for (double& p : phases) p = noise.between(0, float(kTau));
  constexpr double kFiring = 32;
  Samples rumble(s.size());
  for (float& x : rumble) x = noise.next();
  LowPass grit(350);
  filter_around(rumble, [&](float x) { return grit(x); });
  for (size_t i = 0; i < s.size(); ++i) {
    double t = time_of(i);
    double v = 0;
    for (int k = 1; k <= 30; ++k) {
      double level = std::pow(k, -0.9) * (1 + 0.8 * std::exp(-std::pow(k - 4, 2) / 4));  // the body resonance
      v += level * std::sin(kTau * kFiring * k * t + phases[k - 1]);
    }
    double pulse = std::pow(0.5 + 0.5 * std::cos(kTau * kFiring * t), 2);
    double sway = 1 + 0.08 * std::sin(kTau * 4 * t);  // an idle is never perfectly even
    s[i] = float((v + 4 * rumble[i] * pulse) * sway);
  }
  LowPass exhaust(1600);
  filter_around(s, [&](float x) { return exhaust(x); });
  normalise(s, 0.5f);
  return s;
}

// ---- files -------------------------------------------------------------------------------------------

bool write_wav(const std::filesystem::path& file, const Samples& s) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint32_t v) {
    out.put(char(v & 0xff));
    out.put(char((v >> 8) & 0xff));
  };
  const uint32_t data_bytes = uint32_t(s.size() * 2);
  out.write("RIFF", 4);
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);             // size of the format chunk
  u16(1);              // integer PCM
  u16(1);              // mono
  u32(kRate);
  u32(kRate * 2);      // bytes per second
  u16(2);              // bytes per frame
  u16(16);             // bits per sample
  out.write("data", 4);
  u32(data_bytes);
  for (float x : s) {
    long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
    u16(uint32_t(uint16_t(int16_t(v))));
  }
  return bool(out.flush());
}

struct Sound {
  const char* name;
  Samples (*make)();
};

const Sound kSounds[] = {
    {"typing", typing},   {"click", click}, {"buy", buy},   {"error", error},
    {"whistle", whistle}, {"cheer", cheer}, {"door", door}, {"engine_loop", engine_loop},
    {"music_loop", music_loop}, {"correct", correct},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "make_sounds: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  for (const Sound& sound : kSounds) {
    std::filesystem::path file = dir / (std::string(sound.name) + ".wav");
    if (!write_wav(file, sound.make())) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
