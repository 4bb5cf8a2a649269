#pragma once
#include "AudioBuffer.h"

/// Enemy weapons: each gun has its own weight (the pistol cracks, the shotgun booms and
/// pumps, the sub-machine guns snap), the stunstick buzzes, the grenade beeps.
class WeaponSounds {
public:
    static constexpr int kRate = 44100;
    static AudioBuffer Pistol();
    static AudioBuffer Shotgun();
    /// The three sub-machine-gun shots differ in pitch and body so bursts do not drone.
    static AudioBuffer SubMachineGun(int variant);
    static AudioBuffer Stunstick();
    static AudioBuffer GrenadeBeep();

private:
    /// A gunshot: a crack of bright noise, a body band, a falling thump and a room tail.
    struct Shot {
        double crackDecay, bodyLow, bodyHigh, bodyDecay, thumpStart, thumpEnd, thumpDecay, tailDecay;
        float crack, body, thump, tail;
        unsigned seed;
    };
    static AudioBuffer MakeShot(const Shot& shot, double seconds);
};
