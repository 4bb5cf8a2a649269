#pragma once
#include "SongPlan.h"
#include "SongScore.h"

/// Our sequencer's arranger: turns a plan into a full score of eight-bar sections, each
/// with its tune, counter-line, chords, bass, arpeggio and drums.
class SongComposer {
public:
    static constexpr int kBarsPerSection = 8;
    static constexpr int kLead = 0, kSecond = 1, kPad = 2, kBass = 3, kArp = 4;
    static SongScore Compose(const SongPlan& plan);
    /// The instruments and their mix for a plan.
    static std::vector<ChannelSetup> ChannelsOf(const SongPlan& plan);
};
