/*
 * Stands in for a sound device by counting blocks, and optionally keeping them, instead of playing
 * them.
 */
#include "engine/platform/NullAudioOutput.h"

std::unique_ptr<NullAudioOutput> NullAudioOutput::CreateSilent() {
    auto output = std::make_unique<NullAudioOutput>();
    output->SetRecording(false);
    return output;
}

void NullAudioOutput::SubmitBuffer(const int16_t* frames, int frameCount) {
    if (m_Queued >= kBufferCount) {
        ++m_Overflows;
        return;
    }
    // A frame is two samples, so 100 frames copy 200 values.
    if (m_Recording && frames && frameCount > 0) m_Blocks.emplace_back(frames, frames + frameCount * 2);
    if (!m_AutoConsume) ++m_Queued;
}

void NullAudioOutput::ConsumeBlocks(int count) {
    // Clamping keeps the queue count from going below zero.
    if (count < 0 || count > m_Queued) count = m_Queued;
    m_Queued -= count;
}
