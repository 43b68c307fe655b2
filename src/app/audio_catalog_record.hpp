#pragma once

#include <string>

// One entry of the packaged audio catalog, each key taken as text ("" when absent or not text).
struct AudioCatalogRecord {
  std::string entry;         // native entry name: "stage1.mp3", "turn.xes", ...
  std::string resource;      // packaged path, "assets/kvd/audio/..."
  std::string encoding;      // "mp3_passthrough" or "pcm_s16le"
  std::string entry_sha256;  // digest of the MP3 bytes, for "mp3_passthrough"
  std::string pcm_sha256;    // digest of the sample bytes, for "pcm_s16le"

  bool operator==(const AudioCatalogRecord&) const = default;
};
