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

namespace {
constexpr int kBlocksMixed = 6;

/// One file per fuzzing process, written over for every input: the loader reads files.
const std::string& ScratchPath() {
    static const std::string path = [] {
        std::string pattern = "/tmp/korvel-sound-fuzz-XXXXXX";
        int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) abort();
        close(descriptor);
        return pattern;
    }();
    static const bool removedAtExit = std::atexit([] { unlink(path.c_str()); }) == 0;
    (void)removedAtExit;
    return path;
}

bool WriteScratch(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (!file) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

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
    if (!WriteScratch(data, size)) return 0;
    SampleData* sound = Mixer::LoadSound(ScratchPath(), KORVEL_SOUND_TYPE);
    if (!sound) return 0;
    if (sound->GetFrameCount() * sound->GetFormat().GetFrameSize() != sound->GetSize()) abort();
    PlayAWhile(sound, 1.0f);
    PlayAWhile(sound, 3.7f);
    sound->Release();
    return 0;
}
