// Mixing cost: one 512-frame block with 32 playing voices, against the block's own
// real-time length (512 / 44100 s). Prints medians; the last line is the ratio.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SampleData.h"
#include "engine/audio/Voice.h"

namespace {
// The loop in NanosecondsPerBlock spreads these voices evenly over the four tones, eight voices
// each.
constexpr int kVoiceCount = 32;
// The run must end before the tones do: 400 blocks of 512 frames are 204800 frames, about 4.6 s at
// 44100 Hz, against tones of 6 s.
constexpr int kBlocksPerRun = 400;
constexpr int kRuns = 21;

// Makes interleaved 16-bit samples. The phase advances per frame, not per second, so the same wave
// sounds an octave lower at 22050 Hz than at 44100. The caller releases the result.
SampleData* MakeTone(int sampleRate, int channels, double seconds) {
    int frames = static_cast<int>(sampleRate * seconds);
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] =
                static_cast<int16_t>(12000.0 * std::sin(0.031 * (c + 1) * i));
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(samples.data());
    return new SampleData(AudioFormat{sampleRate, 16, channels}, PcmBytes(bytes, bytes + samples.size() * 2));
}

// Builds a new mixer for each run, so that every voice starts its tone from the beginning, and
// keeps that setup outside the clock. The list must not be empty, since its size is a divisor.
double NanosecondsPerBlock(const std::vector<SampleData*>& sounds) {
    Mixer mixer;
    for (int i = 0; i < kVoiceCount; ++i) {
        Voice* voice = mixer.CreateVoice(sounds[i % sounds.size()]);
        voice->Play();
        voice->SetProperty(Voice::Volume, 0.2f + 0.02f * i);
        // Pans run from -1 for voice 0 to 1 for voice 31.
        voice->SetProperty(Voice::Pan, -1.0f + 2.0f * i / (kVoiceCount - 1));
    }
    std::vector<int16_t> block(Mixer::kFramesPerBlock * 2);
    auto start = std::chrono::steady_clock::now();
    for (int b = 0; b < kBlocksPerRun; ++b) mixer.MixBlock(block.data());
    auto end = std::chrono::steady_clock::now();
    // An ended voice would make the later blocks cheaper. The run is still counted.
    if (mixer.GetMixingCount() != kVoiceCount) std::printf("warning: voices ended during the run\n");
    return std::chrono::duration<double, std::nano>(end - start).count() / kBlocksPerRun;
}
}  // namespace

int main() {
    // Stereo and mono at the game's two rates, each long enough for a whole run.
    std::vector<SampleData*> sounds = {MakeTone(44100, 2, 6.0), MakeTone(44100, 1, 6.0),
                                       MakeTone(22050, 1, 6.0), MakeTone(22050, 2, 6.0)};
    std::vector<double> samples;
    for (int run = 0; run < kRuns; ++run) samples.push_back(NanosecondsPerBlock(sounds));
    std::sort(samples.begin(), samples.end());
    double median = samples[samples.size() / 2];
    // With 512 frames at 44100 Hz this is about 11.6 million ns.
    double realTimeNs = 1e9 * Mixer::kFramesPerBlock / Mixer::kSampleRate;
    for (SampleData* sound : sounds) sound->Release();

    std::printf("voices: %d, frames per block: %d\n", kVoiceCount, Mixer::kFramesPerBlock);
    std::printf("median per block: %.0f ns (min %.0f, max %.0f)\n", median, samples.front(), samples.back());
    std::printf("real time per block: %.0f ns\n", realTimeNs);
    std::printf("share of real time: %.3f %%\n", 100.0 * median / realTimeNs);
    std::printf("ratio: %.5f\n", median / realTimeNs);
    return 0;
}
