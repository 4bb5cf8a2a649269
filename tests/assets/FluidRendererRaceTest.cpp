// Songs render on several threads at once. The synthesiser library sets up its default
// modulators in the first synth a process creates, behind a flag rather than a lock, so a synth
// created meanwhile on another thread copies them half-made and renders its song differently.
// That set-up draws a dither table from rand(); this test program slows rand() down while the
// test runs, which holds that window open long enough to hit every time.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "AudioBuffer.h"
#include "FluidRenderer.h"
#include "SongCatalog.h"
#include "SongComposer.h"

namespace {
std::atomic<bool> slowRandom{false};
}

// Interposes the C library's rand() for the libraries this program loads; a plain pass-through
// unless a test slows it down.
extern "C" int rand() {
    using RandFunction = int (*)();
    static RandFunction real = reinterpret_cast<RandFunction>(dlsym(RTLD_NEXT, "rand"));
    static std::atomic<int> calls{0};
    if (slowRandom && ++calls % 1000 == 0) {
        timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
    return real();
}

namespace {
std::vector<SongScore> OpeningsOfTheFirstSongs(std::size_t count) {
    std::vector<SongScore> scores;
    for (const SongPlan& plan : SongCatalog::All()) {
        if (scores.size() == count) break;
        SongScore score = SongComposer::Compose(plan);
        score.bars = 2;  // the opening is enough to hear the difference
        std::erase_if(score.notes, [&](const NoteEvent& n) { return n.beat >= score.TotalBeats(); });
        scores.push_back(score);
    }
    return scores;
}

TEST(FluidRendererRaceTest, SongsStartedTogetherOnThreadsRenderAsTheyDoAlone) {
    if (!std::filesystem::exists(FluidRenderer::kSoundFont))
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    std::vector<SongScore> scores = OpeningsOfTheFirstSongs(6);
    std::vector<AudioBuffer> together(scores.size());
    // This must be the process's first render, so the library's set-up happens under the race.
    slowRandom = true;
    std::atomic<std::size_t> started{0};
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        threads.emplace_back([&, i] {
            ++started;
            while (started < scores.size()) std::this_thread::yield();
            together[i] = FluidRenderer::RenderLoop(scores[i]);
        });
    }
    for (std::thread& thread : threads) thread.join();
    slowRandom = false;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        AudioBuffer alone = FluidRenderer::RenderLoop(scores[i]);
        ASSERT_GT(alone.Frames(), 0u);
        EXPECT_TRUE(together[i].Samples() == alone.Samples()) << "song " << i << " came out differently";
    }
}
}  // namespace
