#pragma once
// What a WAV file holds, read from its RIFF chunks without decoding a sample: headless runs need a
// clip's length (how long it "plays") and nothing else. It reads the encodings a player decodes:
// PCM of 8, 16, 24 or 32 bits, 32/64-bit float, A-law and mu-law, MS and IMA ADPCM, and the
// extensible header over any of those.
//
// A data chunk that runs past the end of the file (a file cut short while it was written) counts the
// whole frames that are there, as the mixer plays them. Anything else amiss is an error.
//
//   WavInfo info;
//   if (Status st = read_wav_info(path, info); !st) report(st.message());
//   double seconds = info.seconds();
#include <cstdint>
#include <string>

#include "engine/core/status.h"

namespace fd {

struct WavInfo {
  int encoding = 0;     // the fmt chunk's format tag (1 PCM, 3 float, ...), the extensible one resolved
  int rate = 0;         // frames per second
  int channels = 0;
  int bits = 0;         // per sample as stored (4 for ADPCM)
  uint64_t data_bytes = 0;  // of samples present in the file
  uint64_t frames = 0;      // whole frames in those bytes

  double seconds() const { return rate > 0 ? double(frames) / rate : 0; }
};

// Reads the header and the chunk list of `path`; its samples stay unread.
Status read_wav_info(const std::string& path, WavInfo& out);

}  // namespace fd
