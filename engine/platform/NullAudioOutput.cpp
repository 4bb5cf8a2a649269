#include "engine/platform/NullAudioOutput.h"

void NullAudioOutput::SubmitBuffer(const int16_t* frames, int frameCount) {
    m_Blocks.emplace_back(frames, frames + frameCount * 2);
    if (!m_AutoConsume) ++m_Queued;
}

void NullAudioOutput::ConsumeBlocks(int count) {
    if (count < 0 || count > m_Queued) count = m_Queued;
    m_Queued -= count;
}
