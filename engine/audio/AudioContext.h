#pragma once
#include <memory>

class AudioOutput;
class Mixer;

/// The mixer context in manual mode: the output, the mixer, and the per-frame update
/// that mixes one block per free output buffer.
class AudioContext {
public:
    /// Four buffers of 512 frames, as the engine uses.
    explicit AudioContext(std::unique_ptr<AudioOutput> output);
    ~AudioContext();
    Mixer* GetMixer() const { return m_Mixer; }
    AudioOutput* GetOutput() const { return m_Output.get(); }
    /// Once per frame, right after the paint.
    void Update();

private:
    std::unique_ptr<AudioOutput> m_Output;
    Mixer* m_Mixer = nullptr;
};
