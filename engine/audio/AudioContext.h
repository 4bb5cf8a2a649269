#pragma once
#include <cstdint>
#include <memory>

class AudioOutput;
class Mixer;

/// The mixer context in manual mode: the output, the mixer, and the per-frame update
/// that mixes one block per free output buffer. No thread of its own takes part.
class AudioContext {
public:
    static constexpr int kBufferCount = 4;
    static constexpr int kFramesPerBlock = 512;
    /// 512 frames x 2 channels x 2 bytes.
    static constexpr int kBlockBytes = 2048;

    /// Four buffers of 512 frames, as the engine uses. Without an output the context
    /// mixes into a silent one, so the game goes on.
    explicit AudioContext(std::unique_ptr<AudioOutput> output);
    /// Destroys the output first, then every voice and the mixer.
    ~AudioContext();
    AudioContext(const AudioContext&) = delete;
    AudioContext& operator=(const AudioContext&) = delete;

    Mixer* GetMixer() const { return m_Mixer.get(); }
    AudioOutput* GetOutput() const { return m_Output.get(); }
    /// Once per frame, right after the paint: one block per free buffer, then the voices
    /// that are done are tidied up.
    void Update();

private:
    void SubmitFreeBlocks();

    std::unique_ptr<AudioOutput> m_Output;
    std::unique_ptr<Mixer> m_Mixer;
    int16_t m_Block[kFramesPerBlock * 2] = {};
};
