#pragma once
#include <functional>
#include <string>
#include <vector>

#include "AudioBuffer.h"

/// Every sound effect of the game: where it goes, which loudness family it is matched
/// within, whether it loops, and the recipe that makes it.
class EffectCatalog {
public:
    struct Effect {
        std::string path;  // relative to the runtime folder
        std::string family;
        double loudnessDb;  // the family's short-term RMS target
        bool loops;
        std::function<AudioBuffer()> make;
    };
    static constexpr float kPeakCeiling = 0.88f;  // about -1.1 dBFS
    static std::vector<Effect> All();
    /// The finished effect: made, levelled to its family and faded (one-shots) or left
    /// seamless (loops).
    static AudioBuffer Build(const Effect& effect);
};
