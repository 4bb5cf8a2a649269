#pragma once
#include "AudioBuffer.h"

/// The video-tape pause menu (tape hiss loop, button click, rewind whirr) and the intro's horn.
class InterfaceSounds {
public:
    static constexpr int kRate = 44100;
    /// Two seconds of tape hiss that repeat seamlessly while the game is paused.
    static AudioBuffer TapeHissLoop();
    static AudioBuffer Click();
    static AudioBuffer Rewind();
    static AudioBuffer Horn();
};
