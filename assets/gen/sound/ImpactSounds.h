#pragma once
#include "AudioBuffer.h"

/// What the world does when hit: bullet impacts (chips, ricochet, thud, ping), the saw
/// biting into a wall and ringing, and the explosion's boom, rumble and falling debris.
class ImpactSounds {
public:
    static constexpr int kRate = 44100;
    /// Four different surfaces: 1 concrete chips, 2 ricochet, 3 a thud, 4 a metal ping.
    static AudioBuffer BulletImpact(int number);
    static AudioBuffer SawStick();
    static AudioBuffer Explosion();
};
