// Headless playback speed of a main-menu replay (ten seconds of play, one tick per frame as
// on a 60 Hz display): the whole playback, start-up included, in ticks per second, with the
// small back buffer tools/replay uses and with the full 1920 x 1080 one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/replay/ReplayReader.h"
#include "game/screens/ReplaySession.h"
#include "support/TempFolder.h"

namespace {
constexpr int kTicks = 600;

// The game's pictures live in the runtime folder beside this program's folder.
void EnterGameFolder() {
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::current_path(exe.parent_path().parent_path() / "game");
}

HeadlessPlatform::KeyTable Keys(int key) {
    HeadlessPlatform::KeyTable table{};
    if (key != 0) table[key] = 0x80;
    return table;
}

/// Ten seconds on the main menu, stepping down every half second, then quitting.
const ReplayFile& MenuReplay() {
    static ReplayFile replay = [] {
        auto platform = std::make_unique<HeadlessPlatform>();
        platform->SetClockAutoAdvance(1.0 / 60.0);
        for (int i = 0; i < 2; ++i) platform->QueueKeyTable(Keys(0));
        for (int tick = 0; tick < kTicks; ++tick) platform->QueueKeyTable(Keys(tick % 30 == 0 ? 'S' : 0));
        // Twenty steps down bring the menu round to its first entry; one up is the last: quit.
        platform->QueueKeyTable(Keys(VK_UP));
        platform->QueueKeyTable(Keys(0));
        platform->QueueKeyTable(Keys(VK_RETURN));
        TempFolder folder("korvel-replay-bench");
        std::string path = folder.File("menu.krp");
        std::ostringstream errors;
        int passes = 0;
        ReplaySession::Record(std::move(platform), path, errors, [&] {
            // Should the menu ever not quit, the recording still ends.
            if (++passes == 2 * kTicks) GameEngine::GetSingleton()->PostQuit(0);
        });
        ReplayFile read;
        std::string error;
        if (!ReplayReader::ReadFile(path, read, error))
            std::fprintf(stderr, "%s%s\n", errors.str().c_str(), error.c_str());
        return read;
    }();
    return replay;
}

void MenuPlayback(benchmark::State& state, bool smallBackBuffer) {
    const ReplayFile& replay = MenuReplay();
    ReplayPlayer::Options options;
    options.smallBackBuffer = smallBackBuffer;
    int64_t ticks = 0;
    for (auto _ : state) {
        ReplaySession::Playback playback =
            ReplaySession::Play(std::make_unique<HeadlessPlatform>(), replay, options);
        if (!playback.outcome.matches) state.SkipWithError("the replay did not match");
        ticks += playback.ticks;
    }
    state.counters["ticks_per_second"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
}  // namespace

// Playback draws on the rasteriser's threads too: wall-clock time is what counts.
BENCHMARK_CAPTURE(MenuPlayback, small_back_buffer, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(MenuPlayback, full_back_buffer, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EnterGameFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
