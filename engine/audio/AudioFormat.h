#pragma once
#include <cstdint>

/// The shape of PCM samples: interleaved channels of `bitsPerSample` each.
struct AudioFormat {
    int sampleRate = 0;
    int bitsPerSample = 0;
    int channelCount = 0;

    /// Bytes per frame: (bits / 8) x channels; 0 for a format that cannot be read.
    int GetFrameSize() const { return (bitsPerSample / 8) * channelCount; }
};
