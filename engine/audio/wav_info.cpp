#include "engine/audio/wav_info.h"

#include <cstring>
#include <fstream>

namespace fd {
namespace {

// The format tags a player decodes.
constexpr int kPcm = 0x0001, kMsAdpcm = 0x0002, kFloat = 0x0003, kALaw = 0x0006, kMuLaw = 0x0007,
              kImaAdpcm = 0x0011, kExtensible = 0xFFFE;

// RIFF numbers are little-endian whatever the machine.
uint32_t le32(const unsigned char* b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
uint16_t le16(const unsigned char* b) { return uint16_t(b[0] | b[1] << 8); }

struct Format {
  int tag = 0;
  int channels = 0;
  uint32_t rate = 0;
  int block_align = 0;  // bytes per frame; per block for ADPCM
  int bits = 0;
  int samples_per_block = 0;  // ADPCM only
};

Status read_format(const unsigned char* b, uint32_t size, Format& f) {
  if (size < 16) return Status::error("its format chunk is too short");
  f.tag = le16(b);
  f.channels = le16(b + 2);
  f.rate = le32(b + 4);
  f.block_align = le16(b + 12);
  f.bits = le16(b + 14);
  uint16_t extra = size >= 18 ? le16(b + 16) : 0;
  if (f.tag == kExtensible) {
    // The real tag is the first two bytes of the sub-format GUID, 24 bytes into the chunk.
    if (size < 40 || extra < 22) return Status::error("its extensible format chunk is too short");
    f.tag = le16(b + 24);
  }
  if ((f.tag == kMsAdpcm || f.tag == kImaAdpcm) && size >= 20 && extra >= 2) f.samples_per_block = le16(b + 18);

  if (f.channels < 1) return Status::error("it has no channels");
  if (f.rate == 0 || f.rate > 384000) return Status::error("its sample rate " + std::to_string(f.rate) + " is out of range");
  if (f.block_align < 1) return Status::error("its block size is 0");
  switch (f.tag) {
    case kPcm:
      if (f.bits % 8 != 0 || f.bits < 8 || f.bits > 32) return Status::error(std::to_string(f.bits) + "-bit PCM is not supported");
      break;
    case kFloat:
      if (f.bits != 32 && f.bits != 64) return Status::error(std::to_string(f.bits) + "-bit float is not supported");
      break;
    case kALaw:
    case kMuLaw:
      if (f.bits != 8) return Status::error("A-law and mu-law samples are 8 bits, not " + std::to_string(f.bits));
      break;
    case kMsAdpcm:
    case kImaAdpcm:
      if (f.bits != 4) return Status::error("ADPCM samples are 4 bits, not " + std::to_string(f.bits));
      if (f.samples_per_block < 1) return Status::error("its ADPCM format chunk gives no block length");
      return Status::ok();
    default:
      return Status::error("its encoding (format tag " + std::to_string(f.tag) + ") is not supported");
  }
  if (f.block_align < f.channels * (f.bits / 8)) return Status::error("its block size is smaller than a frame");
  return Status::ok();
}

// Whole frames in `bytes` of samples.
uint64_t frames_in(const Format& f, uint64_t bytes) {
  uint64_t block = uint64_t(f.block_align);
  if (f.tag != kMsAdpcm && f.tag != kImaAdpcm) return bytes / block;
  // An ADPCM block starts with a header per channel that holds its first sample(s); a block cut
  // short at the end of the file still plays the samples it has.
  uint64_t frames = bytes / block * uint64_t(f.samples_per_block);
  uint64_t rest = bytes % block, ch = uint64_t(f.channels);
  if (f.tag == kMsAdpcm && rest >= 7 * ch) frames += 2 + (rest - 7 * ch) * 2 / ch;
  if (f.tag == kImaAdpcm && rest >= 4 * ch) frames += 1 + (rest - 4 * ch) / (4 * ch) * 8;
  return frames;
}

}  // namespace

Status read_wav_info(const std::string& path, WavInfo& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::error("cannot open the file");
  in.seekg(0, std::ios::end);
  const uint64_t file_size = uint64_t(in.tellg());
  in.seekg(0);

  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0) {
    return Status::error("not a WAV file (no RIFF/WAVE header)");
  }
  Format format;
  bool have_format = false;
  // The RIFF size in the header is often wrong (streamed writers leave it 0): the chunks run to
  // the end of the file.
  for (uint64_t at = 12; at + 8 <= file_size;) {
    unsigned char chunk[8];
    in.seekg(std::streamoff(at));
    if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) break;
    const uint32_t size = le32(chunk + 4);
    const uint64_t body = at + 8, present = file_size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size > present) return Status::error("the file ends inside its format chunk");
      unsigned char b[40] = {};
      if (!in.read(reinterpret_cast<char*>(b), std::streamsize(size < 40 ? size : 40))) {
        return Status::error("cannot read its format chunk");
      }
      if (Status st = read_format(b, size, format); !st) return st;
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) return Status::error("its samples come before their format");
      out.encoding = format.tag;
      out.rate = int(format.rate);
      out.channels = format.channels;
      out.bits = format.bits;
      out.data_bytes = size < present ? size : present;
      out.frames = frames_in(format, out.data_bytes);
      return Status::ok();
    }
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  return Status::error(have_format ? "it has no data chunk" : "it has no format chunk");
}

}  // namespace fd
