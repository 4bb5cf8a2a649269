/*
 * Streams frames out of shared sample data by advancing its own position; after Close has given up
 * the reference, reads return 0 and seeks fail.
 */
#include "engine/audio/MemoryReader.h"

#include <algorithm>

#include "engine/audio/SampleData.h"

MemoryReader::MemoryReader(SampleData* data) : m_Data(data), m_FrameCount(data->GetFrameCount()) {
    m_Data->AddRef();
    m_Format = data->GetFormat();
    m_AtEnd = m_FrameCount == 0;
}

MemoryReader::~MemoryReader() {
    Close();
}

int64_t MemoryReader::Read(void* buffer, int64_t frameCount) {
    int64_t copied = m_Data ? m_Data->CopyFrames(m_Position, frameCount, buffer) : 0;
    m_Position += copied;
    if (m_Position >= m_FrameCount) m_AtEnd = true;
    return copied;
}

bool MemoryReader::Seek(int64_t frame) {
    if (!m_Data) return false;
    // The end itself is a valid position: with 100 frames, 250 becomes 100 and sets the end flag,
    // -5 becomes 0.
    m_Position = std::clamp<int64_t>(frame, 0, m_FrameCount);
    m_AtEnd = m_Position >= m_FrameCount;
    return true;
}

void MemoryReader::Close() {
    if (m_Data) m_Data->Release();
    m_Data = nullptr;
    m_FrameCount = 0;
    m_Position = 0;
    m_AtEnd = true;
}
