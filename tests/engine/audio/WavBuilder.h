#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

/// Writes RIFF/WAVE files byte by byte, so a test can make good files and every kind of
/// broken one: chunks in any order, wrong sizes, cut-off ends.
class WavBuilder {
public:
    WavBuilder& Riff(const char* riffTag = "RIFF", const char* waveTag = "WAVE") {
        Append(riffTag, 4);
        m_RiffSizeAt = m_Bytes.size();
        AppendLittleEndian(0, 4);
        Append(waveTag, 4);
        return *this;
    }
    /// A "fmt " chunk of `chunkSize` bytes (16 is the plain one; more adds zero padding).
    WavBuilder& Format(int channels, int sampleRate, int bits, uint32_t chunkSize = 16) {
        ChunkHeader("fmt ", chunkSize);
        int blockAlign = channels * bits / 8;
        AppendLittleEndian(1, 2);
        AppendLittleEndian(channels, 2);
        AppendLittleEndian(sampleRate, 4);
        AppendLittleEndian(static_cast<uint32_t>(sampleRate) * static_cast<uint32_t>(blockAlign), 4);
        AppendLittleEndian(blockAlign, 2);
        AppendLittleEndian(bits, 2);
        for (uint32_t i = 16; i < chunkSize; ++i) m_Bytes.push_back(0);
        return *this;
    }
    /// A "data" chunk of 16-bit samples whose header claims `declaredSize` bytes (-1: the real size).
    WavBuilder& Data16(const std::vector<int16_t>& samples, int64_t declaredSize = -1) {
        ChunkHeader("data", declaredSize < 0 ? static_cast<uint32_t>(samples.size() * 2)
                                             : static_cast<uint32_t>(declaredSize));
        for (int16_t s : samples) AppendLittleEndian(static_cast<uint16_t>(s), 2);
        return *this;
    }
    /// A "data" chunk of raw bytes.
    WavBuilder& DataBytes(const std::vector<uint8_t>& bytes) {
        ChunkHeader("data", static_cast<uint32_t>(bytes.size()));
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    /// Any other chunk, filled with `size` bytes of 0x55.
    WavBuilder& Chunk(const char* id, uint32_t size) {
        ChunkHeader(id, size);
        m_Bytes.insert(m_Bytes.end(), size, 0x55);
        return *this;
    }
    /// One byte, as the pad after a chunk of odd size.
    WavBuilder& Pad(uint8_t value = 0) {
        m_Bytes.push_back(value);
        return *this;
    }
    /// Drops the last `count` bytes, as a file cut off during copying would.
    WavBuilder& Truncate(size_t count) {
        m_Bytes.resize(count > m_Bytes.size() ? 0 : m_Bytes.size() - count);
        return *this;
    }

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes = m_Bytes;
        if (m_RiffSizeAt + 4 <= bytes.size()) {
            uint32_t size = static_cast<uint32_t>(bytes.size() - 8);
            for (int i = 0; i < 4; ++i) bytes[m_RiffSizeAt + i] = static_cast<uint8_t>(size >> (8 * i));
        }
        return bytes;
    }
    bool WriteTo(const std::string& path) const { return WriteFile(path, Bytes()); }

    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        return std::fclose(file) == 0 && ok;
    }

private:
    void ChunkHeader(const char* id, uint32_t size) {
        Append(id, 4);
        AppendLittleEndian(size, 4);
    }
    void Append(const char* text, size_t count) { m_Bytes.insert(m_Bytes.end(), text, text + count); }
    void AppendLittleEndian(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) m_Bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }

    std::vector<uint8_t> m_Bytes;
    size_t m_RiffSizeAt = SIZE_MAX;
};
