#pragma once
#include <cstdint>
#include <memory>

#include "engine/platform/AudioOutput.h"

/// The sound device through SDL: 44100 Hz, 16-bit stereo, fed with SDL_QueueAudio. SDL
/// copies each block into its own queue, which stands in for the four buffers.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBlockBytes = kFramesPerBlock * 2 * 2;

    /// Opens the default device; null when there is none (the caller then runs silently).
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// 4 - the blocks SDL still holds, counting a partly played block as queued.
    int GetFreeBufferCount() override;
    /// Queues one block; dropped when four are already queued.
    void SubmitBuffer(const int16_t* frames, int frameCount) override;
    /// Bytes SDL holds that the device has not taken yet.
    int GetQueuedBytes() const;

private:
    explicit SdlAudioOutput(uint32_t device);

    uint32_t m_Device;  // an SDL_AudioDeviceID
};
