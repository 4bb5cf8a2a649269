#pragma once
#include <vector>

#include "AudioBuffer.h"

/// A source-filter voice: a jittery glottal buzz and breath noise through three vowel
/// formants. Growls, moans, screeches and grunts are all this voice pushed to extremes.
class FormantVoice {
public:
    struct Vowel {
        double f1, f2, f3;
    };
    static constexpr Vowel kA{800, 1200, 2500}, kO{500, 900, 2400}, kU{350, 750, 2300};
    static constexpr Vowel kE{500, 1750, 2500}, kI{300, 2200, 2900}, kUh{600, 1100, 2400};

    struct Utterance {
        double seconds = 1.0;
        /// Pitch in Hz at the start, at the middle and at the end (glides between).
        double pitchStart = 120.0, pitchMiddle = 130.0, pitchEnd = 100.0;
        /// Vowels spread evenly over the length, morphing from one to the next.
        std::vector<Vowel> vowels{kA};
        double breath = 0.2;     // 0 pure buzz … 1 whisper
        double roughness = 0.0;  // sub-harmonic growl and pitch jitter, 0 … 1
        double tremoloHz = 0.0;  // amplitude flutter (gurgle, chitter)
        double attack = 0.03, release = 0.15;
        double formantShift = 1.0;  // > 1 smaller throat, < 1 bigger
        unsigned seed = 1;
    };
    static AudioBuffer Speak(const Utterance& utterance, int sampleRate);
    /// Voice-like babble of `syllables` (used when no speech synthesiser is installed).
    static AudioBuffer Babble(int syllables, double pitch, unsigned seed, int sampleRate);
};
