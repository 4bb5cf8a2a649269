#pragma once
#include "AudioBuffer.h"

/// The grab device: a steady electric hum while it holds something (a seamless loop), a
/// punchy discharge on launch, a rising whine while it pulls, a clunk on catch, a sag on drop.
class DeviceSounds {
public:
    static constexpr int kRate = 44100;
    static AudioBuffer HoldLoop();
    static AudioBuffer Launch();
    static AudioBuffer Pull();
    static AudioBuffer Pickup();
    static AudioBuffer Drop();
};
