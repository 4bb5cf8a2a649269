#pragma once
#include "AudioBuffer.h"

/// The player's own body: breath when sprinting, a grunt when hit, the heartbeat that
/// starts at the last quarter of health, and the chime of a medkit.
class PlayerSounds {
public:
    static constexpr int kRate = 22050;
    static AudioBuffer SprintBreath();
    static AudioBuffer Hurt();
    /// Played once when health falls to 25 and stopped on a rewind: long enough to cover
    /// the desperate seconds that follow, fading away at its end.
    static AudioBuffer NearDeathHeartbeat();
    static AudioBuffer Heal();
};
