/*
 * Gives audio tests a fixture that builds a World with an AudioSystem reading from a fresh
 * temporary folder, and tears both down after each test. A test writes its clips there with
 * clip(), plays them through audio_, and steps time with frames(). Lines the system reports
 * collect in reports_.
 */
#pragma once
// A world with an audio system over a temporary sounds folder, and clips written into it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/audio.h"
#include "engine/scene/world.h"

namespace fd::test {

// A mono 16-bit 44.1 kHz WAV of `seconds` of a quiet tone.
inline void write_wav(const std::filesystem::path& file, double seconds) {
  // Two bytes per mono frame: 0.5 s gives 22050 frames and 44100 bytes.
  const uint32_t rate = 44100, frames = uint32_t(seconds * rate), bytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](uint16_t v) { out.put(char(v & 0xff)); out.put(char(v >> 8)); };
  out << "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(bytes);
  // A ramp from -1000 to 980 that repeats every 100 frames, so 441 times a second.
  for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(int16_t((i % 100) * 20 - 1000)));
}

class AudioWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fd_sounds_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    register_audio_types(registry_);
    world_ = std::make_unique<World>(registry_);
    audio_ = &world_->add_system<AudioSystem>(dir_.string());
    audio_->set_report([this](const std::string& line) { reports_.push_back(line); });
  }
  void TearDown() override {
    // The report callback writes to reports_, which is declared after world_ and would be
    // destroyed before it, so the world goes first.
    world_.reset();
    std::filesystem::remove_all(dir_);
  }
  void clip(const std::string& name, double seconds) { write_wav(dir_ / (name + ".wav"), seconds); }
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world_->frame(dt);
  }

  std::filesystem::path dir_;
  TypeRegistry registry_;
  std::unique_ptr<World> world_;
  AudioSystem* audio_ = nullptr;
  std::vector<std::string> reports_;
};

}  // namespace fd::test
