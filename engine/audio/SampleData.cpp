/*
 * Keeps one decoded sound unchanged and copies out frame ranges, clipped to what exists.
 */
#include "engine/audio/SampleData.h"

#include <algorithm>
#include <cstring>

namespace {
int64_t CountFrames(const AudioFormat& format, size_t byteCount) {
    int frameSize = format.GetFrameSize();
    // A trailing partial frame is not counted: 10 bytes of 4-byte frames give 2.
    return frameSize > 0 ? static_cast<int64_t>(byteCount) / frameSize : 0;
}
}  // namespace

SampleData::SampleData(const AudioFormat& format, PcmBytes bytes)
    : m_Format(format), m_Bytes(std::move(bytes)), m_FrameCount(CountFrames(format, m_Bytes.size())) {}

int64_t SampleData::CopyFrames(int64_t firstFrame, int64_t frameCount, void* destination) const {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (firstFrame < 0 || firstFrame >= m_FrameCount || frameCount <= 0) return 0;
    // Subtracting avoids overflow in firstFrame + frameCount; from frame 90 of 100, a request for
    // 512 copies 10.
    int64_t count = std::min(frameCount, m_FrameCount - firstFrame);
    int frameSize = m_Format.GetFrameSize();
    std::memcpy(destination, m_Bytes.data() + firstFrame * frameSize, static_cast<size_t>(count * frameSize));
    return count;
}
