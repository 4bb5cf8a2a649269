#pragma once
#include <cstdint>

/// The shape of PCM samples: interleaved channels of `bitsPerSample` each.
struct AudioFormat {
    /// Rates beyond this are not sound a game ships; they would make the mixer read absurd
    /// amounts per block.
    static constexpr int kMaxSampleRate = 384000;
    /// 7.1, the widest layout a sound card plays; the mixer hears the first two channels.
    static constexpr int kMaxChannelCount = 8;
    /// Double-precision samples, the widest a WAV file holds.
    static constexpr int kMaxBitsPerSample = 64;

    int sampleRate = 0;
    int bitsPerSample = 0;
    int channelCount = 0;

    /// Bytes per frame: (bits / 8) x channels; 0 for a format that cannot be read.
    int GetFrameSize() const { return (bitsPerSample / 8) * channelCount; }
    /// Whether the mixer can step through frames of this shape: a rate of 1 to
    /// kMaxSampleRate, 1 to kMaxChannelCount channels and whole bytes of 8 to
    /// kMaxBitsPerSample bits per sample.
    bool IsPlayable() const {
        return sampleRate > 0 && sampleRate <= kMaxSampleRate && channelCount > 0 &&
               channelCount <= kMaxChannelCount && bitsPerSample >= 8 && bitsPerSample <= kMaxBitsPerSample &&
               bitsPerSample % 8 == 0;
    }
};
