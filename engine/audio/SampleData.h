#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/RefCounted.h"
#include "engine/audio/UninitialisedAllocator.h"

/// A whole sound decoded into memory: PCM bytes and their format. Reference-counted:
/// Mixer::LoadSound hands out one reference, every voice playing it holds another, and
/// the caller ends its share with Release().
class SampleData : public RefCounted {
public:
    SampleData(const AudioFormat& format, PcmBytes bytes);
    /// Public so a sole owner may delete it; shared data is let go with Release().
    ~SampleData() override = default;

    int GetSampleRate() const { return m_Format.sampleRate; }
    int GetBitsPerSample() const { return m_Format.bitsPerSample; }
    int GetChannelCount() const { return m_Format.channelCount; }
    const AudioFormat& GetFormat() const { return m_Format; }
    /// Size / frame size.
    int64_t GetFrameCount() const { return m_FrameCount; }
    const uint8_t* GetBytes() const { return m_Bytes.data(); }
    int64_t GetSize() const { return static_cast<int64_t>(m_Bytes.size()); }
    /// Copies up to `frameCount` frames from `firstFrame` on; returns the frames copied.
    int64_t CopyFrames(int64_t firstFrame, int64_t frameCount, void* destination) const;

private:
    const AudioFormat m_Format;
    const PcmBytes m_Bytes;
    const int64_t m_FrameCount;
    mutable std::mutex m_Lock;
};
