#include "engine/audio/AudioContext.h"

#include "engine/platform/AudioOutput.h"

// Filled in with the mixer; until then the output is only kept.
AudioContext::AudioContext(std::unique_ptr<AudioOutput> output) : m_Output(std::move(output)) {}
AudioContext::~AudioContext() = default;
void AudioContext::Update() {}
