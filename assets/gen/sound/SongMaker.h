#pragma once
#include <cstdint>
#include <vector>

#include "SongPlan.h"

/// Takes a song from plan to file: composes it, renders one seamless loop, levels it and
/// encodes it as Ogg Vorbis with its peaks below -1 dBFS after decoding.
class SongMaker {
public:
    static constexpr float kPeakCeiling = 0.891f;  // -1 dBFS
    static constexpr float kQuality = 0.25f;
    /// The Ogg file of the song; empty when it could not be rendered.
    static std::vector<uint8_t> Make(const SongPlan& plan, int serial);
};
