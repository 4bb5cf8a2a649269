#include "engine/audio/AudioContext.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/platform/NullAudioOutput.h"

AudioContext::AudioContext(std::unique_ptr<AudioOutput> output)
    : m_Output(std::move(output)), m_Mixer(std::make_unique<Mixer>()) {
    if (!m_Output) m_Output = NullAudioOutput::CreateSilent();
}

AudioContext::~AudioContext() {
    // The output may still be reading the last blocks: stop it before the voices go.
    m_Output.reset();
    m_Mixer.reset();
}

void AudioContext::Update() {
    SubmitFreeBlocks();
    m_Mixer->ServiceVoices();
}

void AudioContext::SubmitFreeBlocks() {
    // Never more than the queue holds: a stalled loop lets the output run dry, it does not
    // make up for lost time.
    int freeBuffers = std::clamp(m_Output->GetFreeBufferCount(), 0, kBufferCount);
    for (int i = 0; i < freeBuffers; ++i) {
        m_Mixer->MixBlock(m_Block);
        m_Output->SubmitBuffer(m_Block, kFramesPerBlock);
    }
}
