#pragma once
#include "AudioBuffer.h"

/// The human enemies' voices: radio chatter, alerts, death cries and the overcharge
/// exclamation, spoken by espeak-ng when it is installed (a formant babble otherwise) and
/// pushed through the radio filter.
class VoiceSounds {
public:
    static constexpr int kRate = 22050;
    static AudioBuffer Chatter(int number);   // 1 … 4
    static AudioBuffer Alert(int number);     // 1 … 3
    static AudioBuffer DeathCry(int number);  // 1 … 3
    static AudioBuffer OverchargeExclamation();
};
