#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "AudioBuffer.h"

/// The RIFF/WAVE container for 16-bit PCM: a plain 44-byte header and the samples, nothing
/// that varies between runs.
class WavFile {
public:
    /// 16-bit little-endian PCM of the buffer, each sample rounded and clamped.
    static std::vector<uint8_t> Encode(const AudioBuffer& buffer);
    /// Reads a 16-bit PCM WAV (such as espeak-ng writes); nothing on anything else.
    static std::optional<AudioBuffer> Decode(const std::vector<uint8_t>& bytes);
};
