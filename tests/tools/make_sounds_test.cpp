// The sound generator, run as the build runs it; its files are read back byte by byte.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/services/program_launch.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

// Little-endian, lowest byte first: 44 AC 00 00 gives 0x44 + 0xAC00 = 44100. The casts to uint8_t
// matter because char may be signed, and a byte such as AC would then fill the higher bits with
// ones. The caller makes sure four bytes are there.
uint32_t u32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t u16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

struct Wav {
  uint16_t format = 0, channels = 0, bits = 0, block_align = 0;
  uint32_t rate = 0, byte_rate = 0;
  std::vector<int16_t> samples;
};

// Walks the RIFF chunks as a player would; fails the test on anything malformed.
Wav parse(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;  // not istreambuf_iterator: GCC 12 warns of a null dereference in it
  bytes << in.rdbuf();
  const std::string b = bytes.str();
  Wav w;
  EXPECT_GE(b.size(), 44u);
  // EXPECT does not stop the function, so this return keeps the reads below inside the string. The
  // smallest header is 12 bytes of RIFF, 8 + 16 of format and 8 of data, 44 in all.
  if (b.size() < 44) return w;
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(u32(b, 4), b.size() - 8) << "the RIFF size covers the rest of the file";
  EXPECT_EQ(b.substr(8, 4), "WAVE");
  bool seen_format = false, seen_data = false;
  // Starts after "RIFF", the size and "WAVE", and goes on only while a whole 8-byte chunk header
  // is left.
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    uint32_t size = u32(b, at + 4);
    EXPECT_LE(at + 8 + size, b.size()) << id << " runs past the end of the file";
    // Ends the walk before a false size can lead the sample loop past the end.
    if (at + 8 + size > b.size()) break;
    if (id == "fmt ") {
      EXPECT_GE(size, 16u);
      w.format = u16(b, at + 8);
      w.channels = u16(b, at + 10);
      w.rate = u32(b, at + 12);
      w.byte_rate = u32(b, at + 16);
      w.block_align = u16(b, at + 20);
      w.bits = u16(b, at + 22);
      seen_format = true;
    } else if (id == "data") {
      EXPECT_TRUE(seen_format) << "the format comes before the samples";
      EXPECT_EQ(size % 2, 0u);
      // The bound `i + 1 < size` drops an odd last byte: a size of 5 reads the pairs at 0 and 2
      // only.
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(u16(b, at + 8 + i)));
      seen_data = true;
    }
    at += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  EXPECT_TRUE(seen_format && seen_data);
  return w;
}

// `count` must be above zero and the window must lie within the samples; neither is checked. The
// sum is a double because the squares of a loud window would overflow an int.
double rms(const std::vector<int16_t>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(count));
}

class MakeSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/fd_make_sounds_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  int run(const std::vector<std::string>& args) {
    std::vector<std::string> command{FD_MAKE_SOUNDS_EXE};
    command.insert(command.end(), args.begin(), args.end());
    std::string out;
    // Starts at -1 so that a program that never ran is not taken for one that succeeded. A
    // non-zero exit still counts as a successful launch, and the caller judges the code.
    int code = -1;
    EXPECT_TRUE(run_program(command, &out, &code).is_ok());
    return code;
  }
  fs::path dir_;
};

TEST_F(MakeSounds, EveryClipIsMono16BitPcmOfItsLengthWithQuietEdgesOrASeamlessLoop) {
  ASSERT_EQ(run({(dir_ / "sounds").string()}), 0);
  struct Expected {
    const char* name;
    double seconds;
    bool loops;
  };
  // The music's length follows from its beat: 8 bars of 4 beats are 32 beats, and 32 * 60 / 96 =
  // 20 seconds.
  const Expected clips[] = {
      {"typing", 0.05, false}, {"click", 0.08, false},       {"buy", 0.6, false},
      {"error", 0.45, false},  {"whistle", 0.7, false},      {"cheer", 1.8, false},
      {"door", 0.8, false},    {"engine_loop", 1.0, true},   {"music_loop", 20.0, true},  // 8 bars at 96 a minute
  };
  AudioSystem audio((dir_ / "sounds").string());  // the game's own reader takes every file too
  std::vector<std::string> reports;
  audio.set_report([&](const std::string& line) { reports.push_back(line); });
  for (const Expected& c : clips) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(audio.is_playing(audio.play(SoundAsset{c.name}, 1, false, "/Test")));
    Wav w = parse(dir_ / "sounds" / (std::string(c.name) + ".wav"));
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100u);
    EXPECT_EQ(w.bits, 16);
    // One channel of 16 bits makes 2 bytes a frame, and 44100 * 2 = 88200 bytes a second.
    EXPECT_EQ(w.block_align, 2);
    EXPECT_EQ(w.byte_rate, 88200u);
    // For 0.05 seconds this is 2205 samples. It has to be an ASSERT, as the code below divides by
    // the size and reads the first and last samples.
    ASSERT_EQ(w.samples.size(), size_t(std::lround(c.seconds * 44100)));

    const std::vector<int16_t>& s = w.samples;
    int peak = 0, step = 0;
    double mean = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(int(s[i])));
      if (i > 0) step = std::max(step, std::abs(s[i] - s[i - 1]));
      mean += s[i];
    }
    mean /= double(s.size());
    // On the 16-bit scale 3276 is a tenth of full volume; the offset limit of 330 is about a
    // hundredth, and the 33 allowed at the edges a thousandth.
    EXPECT_GT(peak, 3276) << "audible";
    EXPECT_LT(peak, 32500) << "never clipped";
    EXPECT_LT(std::fabs(mean), 330) << "no offset that would thump when the sound starts";
    if (c.loops) {
      // Played round, the last sample leads into the first as its neighbours lead into each other,
      // and the sound is in full flow on both sides (a loop does not fade in from silence).
      int local = 0;
      // Takes the largest step between neighbours among the first and the last 64 pairs. If that
      // is 150, the jump from the last sample to the first may be up to 300.
      for (size_t i = 1; i <= 64; ++i) {
        local = std::max({local, std::abs(s[i] - s[i - 1]), std::abs(s[s.size() - i] - s[s.size() - i - 1])});
      }
      EXPECT_LE(std::abs(s.back() - s.front()), 2 * local) << "a step at the seam";
      const size_t window = 2205;  // 50 ms
      EXPECT_GT(rms(s, 0, window), 300);
      EXPECT_GT(rms(s, s.size() - window, window), 300);
    } else {
      EXPECT_LE(std::abs(s.front()), 33) << "starts at silence";
      EXPECT_LE(std::abs(s.back()), 33) << "ends at silence";
    }
  }
  // The message is built only when the check fails, so `reports[0]` is not read from an empty
  // list.
  EXPECT_TRUE(reports.empty()) << reports[0];
}

TEST_F(MakeSounds, WithoutAFolderOrWhereItCannotWriteItFailsWithAStatus) {
  EXPECT_EQ(run({}), 2);
  // The temporary stream closes at the end of the statement, so the file exists before the tool
  // runs. A folder cannot be made below a plain file, whatever rights the user has.
  std::ofstream(dir_ / "a_file") << "x";
  EXPECT_EQ(run({(dir_ / "a_file" / "sounds").string()}), 1);
}

}  // namespace
}  // namespace fd
