/*
 * Plays sound by pushing blocks into SDL's queue rather than serving a callback. Open starts the
 * audio subsystem and then the device, and the destructor undoes both in reverse order.
 * SubmitBuffer checks the free count first, which is worked out from SDL's own queued byte count,
 * so no separate tally is kept here.
 */
#include "engine/platform/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    // A device buffer larger than one block starves the four-block queue.
    wanted.samples = kFramesPerBlock;
    wanted.callback = nullptr;
    SDL_AudioSpec obtained{};
    // The final 0 allows no format changes, so SDL converts for the device and the byte arithmetic
    // below stays valid.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::SdlAudioOutput(uint32_t device) : m_Device(device) {}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_PauseAudioDevice(m_Device, 1);
    SDL_ClearQueuedAudio(m_Device);
    SDL_CloseAudioDevice(m_Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioOutput::GetQueuedBytes() const {
    return static_cast<int>(SDL_GetQueuedAudioSize(m_Device));
}

int SdlAudioOutput::GetFreeBufferCount() {
    int queuedBytes = GetQueuedBytes();
    // Rounds up: one byte more than a block counts as two blocks, leaving 2 of 4 free.
    int queuedBlocks = static_cast<int>((queuedBytes + kBlockBytes - 1) / kBlockBytes);
    return std::max(0, kBufferCount - queuedBlocks);
}

void SdlAudioOutput::SubmitBuffer(const int16_t* frames, int frameCount) {
    if (!frames || frameCount <= 0 || GetFreeBufferCount() == 0) return;
    frameCount = std::min(frameCount, static_cast<int>(kFramesPerBlock));
    SDL_QueueAudio(m_Device, frames, static_cast<Uint32>(frameCount) * 4);
}
