#pragma once
#include "engine/audio/AudioStream.h"

class SampleData;

/// A read position over decoded sample data; each voice has its own.
class MemoryReader : public AudioStream {
public:
    /// Holds a reference to `data` until closed.
    explicit MemoryReader(SampleData* data);

    int64_t Read(void* buffer, int64_t frameCount) override;
    bool IsAtEnd() override { return m_AtEnd; }
    bool Seek(int64_t frame) override;
    int64_t GetLength() override { return m_FrameCount; }
    int64_t GetPosition() override { return m_Position; }
    void Close() override;

private:
    ~MemoryReader() override;

    SampleData* m_Data;
    int64_t m_FrameCount;
    int64_t m_Position = 0;
    bool m_AtEnd = false;
};
