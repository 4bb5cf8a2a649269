#pragma once
#include <vector>

#include "engine/platform/AudioOutput.h"

/// Output for headless runs and machines without a sound device: keeps every block it
/// is given. Blocks count as queued until `ConsumeBlocks` plays them, like a real queue.
class NullAudioOutput : public AudioOutput {
public:
    int GetFreeBufferCount() override { return kBufferCount - m_Queued; }
    void SubmitBuffer(const int16_t* frames, int frameCount) override;

    /// Plays up to `count` queued blocks (all of them when `count` is negative).
    void ConsumeBlocks(int count = -1);
    /// When set, submitted blocks are played at once, so every update finds four free.
    void SetAutoConsume(bool autoConsume) { m_AutoConsume = autoConsume; }

    const std::vector<std::vector<int16_t>>& GetSubmittedBlocks() const { return m_Blocks; }
    void ClearSubmittedBlocks() { m_Blocks.clear(); }
    int GetQueuedCount() const { return m_Queued; }

private:
    std::vector<std::vector<int16_t>> m_Blocks;
    int m_Queued = 0;
    bool m_AutoConsume = true;
};
