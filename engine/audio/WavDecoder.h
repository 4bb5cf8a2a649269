#pragma once
#include <cstdint>

#include "engine/audio/AudioStream.h"

class FileStream;

/// Reads the samples of a RIFF/WAVE file. The format tag is not examined: any whole-byte
/// sample size loads, and the mixer plays only 16-bit data.
class WavDecoder : public AudioStream {
public:
    /// Walks the chunks of `file` (holding a reference to it); null when it is not a WAV
    /// file the game can read.
    static WavDecoder* Open(FileStream* file);

    int64_t Read(void* buffer, int64_t frameCount) override;
    bool IsAtEnd() override;
    bool Seek(int64_t frame) override;
    int64_t GetLength() override { return m_FrameCount; }
    /// The length, which never exceeds what the file holds.
    int64_t GetMostFrames() override { return m_FrameCount; }
    int64_t GetPosition() override { return m_Position; }
    void Close() override;

private:
    explicit WavDecoder(FileStream* file);
    ~WavDecoder() override;
    bool ReadHeader();
    bool ReadFormatChunk(uint32_t chunkSize);
    /// After an odd-sized chunk ending at `offset`: moves past its pad byte and returns true,
    /// or stays at `offset` where the next header plainly starts without one.
    bool SkipPadByte(int64_t offset);

    FileStream* m_File;
    int64_t m_DataOffset = 0;
    int64_t m_FrameCount = 0;
    int64_t m_Position = 0;
    bool m_AtEnd = false;
};
