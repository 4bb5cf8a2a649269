#pragma once
#include <optional>
#include <string>

#include "AudioBuffer.h"

/// Words from Debian's espeak-ng, run once per phrase into a temporary WAV. The program is
/// started with a fixed argument vector (no shell), and its absence is not an error: callers
/// fall back to the formant voice.
class SpeechSynth {
public:
    struct Delivery {
        std::string voice = "en-us+m3";
        int wordsPerMinute = 170;
        int pitch = 45;  // espeak-ng's 0 … 99
        int amplitude = 150;
    };
    /// Mono 22050 Hz speech, or nothing when espeak-ng is missing or failed.
    static std::optional<AudioBuffer> Speak(const std::string& text, const Delivery& delivery);
};
