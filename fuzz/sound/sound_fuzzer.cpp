// Feeds arbitrary bytes to the sound loader as a shared level's song.ogg or a sound file
// would reach it, then plays the result for a few blocks at two pitches. Built twice: as
// the WAV and as the Ogg fuzzer (KORVEL_SOUND_TYPE).
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/SampleData.h"
#include "engine/audio/Voice.h"
#include "fuzz/FuzzScratchFile.h"

namespace {
constexpr int kBlocksMixed = 6;

constexpr const char* kScratchPrefix = "korvel-sound-fuzz";

void PlayAWhile(SampleData* sound, float pitch) {
    Mixer mixer;
    Voice* voice = mixer.CreateVoice(sound);
    if (!voice) abort();
    voice->SetProperty(2, pitch);
    voice->SetProperty(1, -0.5f);
    voice->Play();
    int16_t block[Mixer::kFramesPerBlock * Mixer::kChannelCount];
    for (int i = 0; i < kBlocksMixed; ++i) mixer.MixBlock(block);
    voice->Release();
    mixer.ServiceVoices();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::WriteScratch(kScratchPrefix, data, size)) return 0;
    SampleData* sound = Mixer::LoadSound(fuzz::ScratchPath(kScratchPrefix), KORVEL_SOUND_TYPE);
    if (!sound) return 0;
    if (sound->GetFrameCount() * sound->GetFormat().GetFrameSize() != sound->GetSize()) abort();
    PlayAWhile(sound, 1.0f);
    PlayAWhile(sound, 3.7f);
    sound->Release();
    return 0;
}
