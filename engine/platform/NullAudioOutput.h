#pragma once
#include <memory>
#include <vector>

#include "engine/platform/AudioOutput.h"

/// Output for headless runs and machines without a sound device. Blocks count as queued
/// until `ConsumeBlocks` plays them, like a real queue; by default every block is kept
/// so tests can read what was mixed.
class NullAudioOutput : public AudioOutput {
public:
    /// An output that plays each block at once and keeps none: for running without sound.
    static std::unique_ptr<NullAudioOutput> CreateSilent();

    int GetFreeBufferCount() override { return kBufferCount - m_Queued; }
    /// Keeps the block (when recording) and queues it; a block given while no buffer is
    /// free is counted as an overflow and dropped.
    void SubmitBuffer(const int16_t* frames, int frameCount) override;

    /// Plays up to `count` queued blocks (all of them when `count` is negative).
    void ConsumeBlocks(int count = -1);
    /// When set, submitted blocks are played at once, so every update finds four free.
    void SetAutoConsume(bool autoConsume) { m_AutoConsume = autoConsume; }
    /// When cleared, blocks are no longer kept (a long silent run would grow without end).
    void SetRecording(bool recording) { m_Recording = recording; }

    const std::vector<std::vector<int16_t>>& GetSubmittedBlocks() const { return m_Blocks; }
    void ClearSubmittedBlocks() { m_Blocks.clear(); }
    int GetQueuedCount() const { return m_Queued; }
    /// Blocks given while all four buffers were full.
    int GetOverflowCount() const { return m_Overflows; }

private:
    std::vector<std::vector<int16_t>> m_Blocks;
    int m_Queued = 0;
    int m_Overflows = 0;
    bool m_AutoConsume = true;
    bool m_Recording = true;
};
