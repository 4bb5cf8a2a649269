#pragma once
#include <cstdint>

/// Where mixed sound goes: a queue of four blocks of 512 interleaved 16-bit stereo
/// frames at 44100 Hz. The mixer asks how many are free and submits that many.
class AudioOutput {
public:
    static constexpr int kBufferCount = 4;
    static constexpr int kFramesPerBlock = 512;

    virtual ~AudioOutput() = default;
    /// Number of the four buffers not holding unplayed sound (0..4).
    virtual int GetFreeBufferCount() = 0;
    /// Queues one block; the output copies it, so `frames` may be reused at once.
    virtual void SubmitBuffer(const int16_t* frames, int frameCount) = 0;
};
