#pragma once
#include "AudioBuffer.h"

/// Makes a clean voice sound like it came over a cheap military radio: a narrow band,
/// overdriven, with a hiss bed and the squelch bursts of the key being pressed and let go.
class RadioFilter {
public:
    struct Settings {
        double lowHz = 450.0, highHz = 2800.0;
        float drive = 4.0f;
        float hiss = 0.025f;
        bool squelchIn = true, squelchOut = true;
        unsigned seed = 1;
    };
    static AudioBuffer Apply(const AudioBuffer& voice, const Settings& settings);
};
