#pragma once
#include <string>

#include "AudioBuffer.h"
#include "SongScore.h"

/// Plays a score through FluidSynth and a General MIDI SoundFont, offline and block by block
/// (no audio driver, one thread), so the same score always renders to the same samples.
class FluidRenderer {
public:
    static constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    /// Stereo 44100 Hz of exactly one loop of the score. The end of the song is also played
    /// just before its start, so the reverb and releases at the top of the loop are those that
    /// follow the last bar and the loop joins without a seam. Empty when the SoundFont is missing.
    static AudioBuffer RenderLoop(const SongScore& score, const std::string& soundFont = kSoundFont);
};
