// The WAV header reader that gives headless runs their clips' lengths: it walks the chunks of real
// files and refuses what a player could not play.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/wav_info.h"

namespace fd {
namespace {

// The lowest `bytes` bytes of v, least significant first, as WAV stores its numbers: le(300, 4)
// gives 2C 01 00 00.
std::string le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xff);
  return s;
}
// The size field holds the body's length without the padding byte, so a reader has to round odd
// sizes up itself to find the next chunk.
std::string chunk(const std::string& id, const std::string& body) {
  std::string c = id + le(uint32_t(body.size()), 4) + body;
  if (body.size() % 2) c += '\0';  // padded to an even size
  return c;
}
// The size counts "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size itself.
std::string riff(const std::string& chunks) { return "RIFF" + le(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks; }
// Without `extra` the body is the plain 16 bytes; with it, a 2-byte length and the extra bytes
// follow. Nothing is checked for consistency, so the cases can build headers that contradict
// themselves.
std::string fmt(int tag, int channels, uint32_t rate, int block_align, int bits, const std::string& extra = "") {
  std::string body = le(uint32_t(tag), 2) + le(uint32_t(channels), 2) + le(rate, 4) +
                     le(rate * uint32_t(block_align), 4) + le(uint32_t(block_align), 2) + le(uint32_t(bits), 2);
  if (!extra.empty()) body += le(uint32_t(extra.size()), 2) + extra;
  return chunk("fmt ", body);
}
std::string pcm16_mono() { return fmt(1, 1, 44100, 2, 16); }
std::string samples(size_t bytes) { return std::string(bytes, '\x11'); }

// The file is a std::string because its bytes include zeros. The numbers after `error` are
// compared only when the file is expected to read, so the refused cases leave them out.
struct Case {
  const char* name;
  std::string file;
  const char* error;  // a part of the message; nullptr when the file reads
  uint64_t frames = 0;
  int rate = 0, channels = 0, bits = 0;
};

TEST(WavInfo, ReadsTheLengthFromTheChunksAndRefusesWhatIsNotAPlayableWav) {
  // Extensible: valid bits, channel mask, then the sub-format GUID whose first two bytes are the tag.
  const std::string extensible = le(24, 2) + le(3, 4) + le(1, 2) + std::string(14, '\x00');
  // IMA ADPCM, mono: 256-byte blocks of 505 samples each.
  const std::string ima_extra = le(505, 2);
  // Its layout sets the cut points used below: the RIFF header fills bytes 0 to 11, the format
  // chunk 12 to 35, the data header 36 to 43, and samples start at 44. A cut at 30 therefore falls
  // inside the format body.
  const std::string full = riff(pcm16_mono() + chunk("data", samples(44100)));
  // Expected frames are the data bytes divided by the block size: 600 bytes of 2-byte stereo
  // frames make 300. The ADPCM case has two full blocks of 505 and a last one of 100 bytes: 4
  // header bytes carry one sample and the other 96 carry two each, so 1 + 192 = 193, and 1203 in
  // all.
  const Case cases[] = {
      {"half a second of mono 16-bit", full, nullptr, 22050, 44100, 1, 16},
      {"stereo 8-bit after a list and a fact chunk, the odd one padded",
       riff(fmt(1, 2, 22050, 2, 8) + chunk("LIST", std::string("INFOISFT\x05\0\0\0abcde", 17)) + chunk("fact", le(300, 4)) +
            chunk("data", samples(600))),
       nullptr, 300, 22050, 2, 8},
      {"extensible 24-bit stereo", riff(fmt(0xFFFE, 2, 48000, 6, 24, extensible) + chunk("data", samples(6 * 480))),
       nullptr, 480, 48000, 2, 24},
      {"IMA ADPCM, the last block cut short",
       riff(fmt(0x11, 1, 22050, 256, 4, ima_extra) + chunk("data", samples(2 * 256 + 100))), nullptr,
       2 * 505 + 1 + 24 * 8, 22050, 1, 4},
      // The file ends 3 bytes into the 10th frame: nine whole frames play.
      {"data cut short", full.substr(0, 44 + 9 * 2 + 1), nullptr, 9, 44100, 1, 16},
      {"empty", std::string(), "not a WAV file"},
      {"cut inside the RIFF header", full.substr(0, 10), "not a WAV file"},
      {"cut inside the format chunk", full.substr(0, 30), "ends inside its format chunk"},
      {"cut before any chunk", full.substr(0, 12), "no format chunk"},
      {"text", "these are not the sounds you are looking for", "not a WAV file"},
      {"another RIFF kind", "RIFF" + le(4, 4) + "AVI " + pcm16_mono(), "not a WAV file"},
      {"samples before their format", riff(chunk("data", samples(8)) + pcm16_mono()), "before their format"},
      {"no data", riff(pcm16_mono() + chunk("LIST", "INFO")), "no data chunk"},
      {"a short format chunk", riff(chunk("fmt ", samples(12)) + chunk("data", samples(8))), "too short"},
      {"MP3 inside", riff(fmt(0x55, 2, 44100, 1, 0) + chunk("data", samples(8))), "not supported"},
      {"12-bit PCM", riff(fmt(1, 1, 44100, 2, 12) + chunk("data", samples(8))), "not supported"},
      {"no channels", riff(fmt(1, 0, 44100, 2, 16) + chunk("data", samples(8))), "no channels"},
      {"a block smaller than its frame", riff(fmt(1, 2, 44100, 2, 16) + chunk("data", samples(8))), "smaller than a frame"},
  };

  char pattern[] = "/tmp/fd_wav_info_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path file = dir / "clip.wav";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the reader opens it. Truncating keeps a longer earlier case from leaving its tail behind a
    // shorter one.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.file;
    // Fresh for each case, so that values read from the previous file cannot satisfy the checks.
    WavInfo info;
    Status st = read_wav_info(file.string(), info);
    if (c.error) {
      ASSERT_FALSE(st.is_ok());
      EXPECT_NE(st.message().find(c.error), std::string::npos) << st.message();
      continue;
    }
    ASSERT_TRUE(st.is_ok()) << st.message();
    EXPECT_EQ(info.frames, c.frames);
    EXPECT_EQ(info.rate, c.rate);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.bits, c.bits);
    // For the first case this is 22050 / 44100 = 0.5 s.
    EXPECT_DOUBLE_EQ(info.seconds(), double(c.frames) / c.rate);
  }
  WavInfo info;
  Status missing = read_wav_info((dir / "missing.wav").string(), info);
  EXPECT_FALSE(missing.is_ok());
  EXPECT_NE(missing.message().find("cannot open"), std::string::npos) << missing.message();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fd
