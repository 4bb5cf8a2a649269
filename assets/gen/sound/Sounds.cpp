// The sound half of the asset generator: every effect as 16-bit WAV and every song as
// Ogg Vorbis, written into the runtime folder.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "EffectCatalog.h"
#include "GeneratorContext.h"
#include "SongCatalog.h"
#include "SongMaker.h"
#include "WavFile.h"

namespace {
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool GenerateEffects(const GeneratorContext& context) {
    bool ok = true;
    for (const EffectCatalog::Effect& effect : EffectCatalog::All()) {
        AudioBuffer sound = EffectCatalog::Build(effect);
        if (sound.Frames() == 0) {
            std::fprintf(stderr, "korvel_assetgen: could not make %s\n", effect.path.c_str());
            ok = false;
            continue;
        }
        ok = WriteFileIfChanged(context.outDir / effect.path, WavFile::Encode(sound)) && ok;
    }
    return ok;
}

// Songs render independently, so threads only change how long the run takes, never the
// bytes. The effects are made on this thread meanwhile.
bool GenerateSongsAndEffects(const GeneratorContext& context) {
    std::vector<SongPlan> songs = SongCatalog::All();
    std::vector<std::vector<uint8_t>> files(songs.size());
    std::atomic<std::size_t> next{0};
    unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < songs.size(); i = next++)
                files[i] = SongMaker::Make(songs[i], 0x4B6F7200 + int(i));
        });
    }
    bool ok = GenerateEffects(context);
    for (std::thread& worker : workers) worker.join();
    for (std::size_t i = 0; i < songs.size(); ++i) {
        if (files[i].empty()) {
            std::fprintf(stderr, "korvel_assetgen: could not render %s\n", songs[i].path.c_str());
            ok = false;
            continue;
        }
        ok = WriteFileIfChanged(context.outDir / songs[i].path, files[i]) && ok;
    }
    return ok;
}
}  // namespace

bool GenerateSounds(const GeneratorContext& context) {
    auto start = std::chrono::steady_clock::now();
    bool ok = GenerateSongsAndEffects(context);
    std::printf("korvel_assetgen: sounds and songs in %.1f s\n", SecondsSince(start));
    return ok;
}
