#pragma once
#include "AudioBuffer.h"

/// Zombies (slow growls and moans, the fast kind's rasping screech) and the antlion (dig-up,
/// wing buzz, death and bite), all built on the formant voice and shaped noise.
class CreatureSounds {
public:
    static constexpr int kRate = 22050;
    static AudioBuffer ZombieAttack(int number);   // 1 … 3
    static AudioBuffer ZombieChatter(int number);  // 1 … 4
    static AudioBuffer ZombieDeath();
    static AudioBuffer ZombieAlert();
    static AudioBuffer FastZombieChatter();
    static AudioBuffer FastZombieAlert();
    static AudioBuffer AntlionDigUp();
    /// One second of wing buzz that repeats seamlessly.
    static AudioBuffer AntlionFlyLoop();
    static AudioBuffer AntlionDeath();
    static AudioBuffer AntlionBite();
};
