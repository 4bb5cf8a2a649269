// Decoding a 60-second stereo Ogg Vorbis file with LoadSound against a bare
// ov_read_float loop over the same file, alternating in one run. The last line is
// LoadSound's median over the bare loop's.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/OggWriter.h"  // the test suite's encoder (tests/ is on the include path)
#include "engine/audio/SampleData.h"

namespace {
constexpr int kSampleRate = 44100;
constexpr int kSeconds = 60;
constexpr int kRuns = 7;

// Something like music: a chord that changes every half second, with a little noise.
std::vector<float> MakeSong() {
    std::vector<float> samples(static_cast<size_t>(kSampleRate) * kSeconds * 2);
    uint32_t noise = 1;
    const double roots[] = {220.0, 261.6, 196.0, 174.6};
    for (int i = 0; i < kSampleRate * kSeconds; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double root = roots[(i / (kSampleRate / 2)) % 4];
        double chord = std::sin(6.2831853 * root * t) + 0.5 * std::sin(6.2831853 * root * 1.26 * t) +
                       0.4 * std::sin(6.2831853 * root * 1.5 * t);
        noise = noise * 1664525u + 1013904223u;
        double hiss = (static_cast<double>(noise >> 8) / 16777216.0 - 0.5) * 0.05;
        samples[2 * i] = static_cast<float>(0.25 * chord + hiss);
        samples[2 * i + 1] = static_cast<float>(0.25 * chord * 0.8 - hiss);
    }
    return samples;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

/// The library alone: open, read floats to the end, close. Returns the frames read.
long long BareDecode(const std::string& path, double& checksum) {
    OggVorbis_File vorbis;
    if (ov_fopen(path.c_str(), &vorbis) != 0) return -1;
    long long frames = 0;
    int bitstream = 0;
    float** pcm = nullptr;
    long got;
    while ((got = ov_read_float(&vorbis, &pcm, 4096, &bitstream)) > 0) {
        frames += got;
        checksum += pcm[0][0];
    }
    ov_clear(&vorbis);
    return frames;
}
}  // namespace

int main() {
    const std::string path = "/tmp/korvel_ogg_bench.ogg";
    auto encodeStart = std::chrono::steady_clock::now();
    if (!OggWriter::Write(path, 2, kSampleRate, MakeSong(), 0.4f)) {
        std::printf("could not write %s\n", path.c_str());
        return 1;
    }
    std::printf("encoded %d s of stereo in %.2f s\n", kSeconds, Seconds(encodeStart));

    std::vector<double> bare, loaded;
    double checksum = 0;
    long long bareFrames = 0, loadedFrames = 0;
    for (int run = 0; run < kRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        bareFrames = BareDecode(path, checksum);
        bare.push_back(Seconds(start));

        start = std::chrono::steady_clock::now();
        SampleData* data = Mixer::LoadSound(path, "ogg");
        loaded.push_back(Seconds(start));
        if (!data) {
            std::printf("LoadSound failed\n");
            return 1;
        }
        loadedFrames = data->GetFrameCount();
        data->Release();
    }
    std::remove(path.c_str());
    std::sort(bare.begin(), bare.end());
    std::sort(loaded.begin(), loaded.end());
    double bareMedian = bare[bare.size() / 2];
    double loadedMedian = loaded[loaded.size() / 2];

    std::printf("frames: bare %lld, LoadSound %lld (checksum %.3f)\n", bareFrames, loadedFrames, checksum);
    std::printf("bare ov_read_float loop median: %.1f ms\n", 1000.0 * bareMedian);
    std::printf("LoadSound median:               %.1f ms\n", 1000.0 * loadedMedian);
    std::printf("ratio: %.3f\n", loadedMedian / bareMedian);
    return 0;
}
