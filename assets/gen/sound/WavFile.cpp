/*
 * Converts between float samples and the bytes of a 16-bit WAV file. Encode writes the header
 * fields in their fixed order through the Put helpers, which append the low byte first whatever
 * the host's byte order. Decode checks the outer tags, then walks the chunks, remembering the
 * format until it meets the data chunk and returns from there.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// There is no bounds check here: the caller must know that four bytes exist from `at`.
uint32_t GetU32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint16_t GetU16(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

bool TagAt(const std::vector<uint8_t>& bytes, std::size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

int16_t ToPcm16(float sample) {
    // The lower limit is -32767, which keeps full scale symmetric: -1.0 becomes -32767 and 1.5 is
    // held at 32767.
    long value = std::lround(double(sample) * 32767.0);
    return int16_t(std::clamp(value, -32767L, 32767L));
}
}  // namespace

std::vector<uint8_t> WavFile::Encode(const AudioBuffer& buffer) {
    const auto& samples = buffer.Samples();
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    uint16_t channels = uint16_t(buffer.Channels());
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, uint32_t(buffer.SampleRate()));
    PutU32(out, uint32_t(buffer.SampleRate()) * channels * 2);
    PutU16(out, uint16_t(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples) PutU16(out, uint16_t(ToPcm16(s)));
    return out;
}

std::optional<AudioBuffer> WavFile::Decode(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) return std::nullopt;
    int channels = 0, rate = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = GetU32(bytes, at + 4);
        std::size_t body = at + 8;
        if (TagAt(bytes, at, "fmt ") && size >= 16 && body + 16 <= bytes.size()) {
            channels = GetU16(bytes, body + 2);
            rate = int(GetU32(bytes, body + 4));
            bits = GetU16(bytes, body + 14);
        } else if (TagAt(bytes, at, "data")) {
            // `bits` is still 0 if no format chunk came first, so such a file is refused here.
            if (bits != 16 || channels < 1 || channels > 2 || rate <= 0) return std::nullopt;
            // espeak-ng streams its output and may leave the size field unfinished.
            std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
            // Whole frames only: 1001 available bytes of stereo give 250 frames, and the odd byte
            // is dropped.
            std::size_t frames = available / (2 * channels);
            AudioBuffer buffer(rate, channels, frames);
            for (std::size_t i = 0; i < frames * channels; ++i)
                buffer.Samples()[i] = int16_t(GetU16(bytes, body + 2 * i)) / 32768.0f;
            return buffer;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}
