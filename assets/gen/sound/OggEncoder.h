#pragma once
#include <cstdint>
#include <vector>

#include "AudioBuffer.h"

/// Ogg Vorbis through libvorbisenc with a fixed stream serial, so identical audio gives
/// identical files.
class OggEncoder {
public:
    /// Variable-bitrate Vorbis at `quality` (-0.1 … 1.0) of a buffer of one or two channels.
    static std::vector<uint8_t> Encode(const AudioBuffer& buffer, float quality, int serial);
    /// The largest absolute sample the file decodes to (lossy coding can overshoot the input).
    static float DecodedPeak(const std::vector<uint8_t>& bytes);
};
