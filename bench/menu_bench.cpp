// The main menu's frame cost at 1920 x 1080: one tick and one paint through the engine,
// on the offscreen GL renderer and on SDL's software renderer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlRenderDevice.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenHost.h"

namespace {
// The game's pictures live in the runtime folder beside this program's folder.
void EnterGameFolder() {
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::current_path(exe.parent_path().parent_path() / "game");
}

// CPU time of the whole process, rasteriser threads included: on a loaded machine the
// frame's wall time says little, this says how much work the frame is.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Times every `stride`-th frame: 1 measures the menu's opening frames (the flash and the
// first pulse of the selected entry's echo), 7 spreads the timed frames over the menu's
// whole round of echo pulses and the glitch band crossing the scene.
void MenuFrames(benchmark::State& state, const char* renderDriver, int stride) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", renderDriver, 1);
    auto platform = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform* headless = platform.get();
    GameEngine::UsePlatform(std::move(platform));
    GameEngine* engine = GameEngine::GetSingleton();
    GameEngine::SeedRandom(1);
    engine->SetGame(new ScreenHost<MainMenu>([] { return std::make_unique<MainMenu>(); }));
    if (!engine->StartUp()) {
        state.SkipWithError("the engine could not start");
        GameEngine::DestroySingleton();
        return;
    }
    state.SetLabel(engine->GetRenderDevice()->GetRendererName());
    std::vector<uint32_t> pixel;
    while (headless->HasPendingEvents()) engine->RunLoopPass();  // the window's opening events
    engine->RunLoopPass();
    double cpuAtStart = ProcessCpuMilliseconds();
    for (auto _ : state) {
        if (stride > 1) {
            state.PauseTiming();
            for (int untimed = 1; untimed < stride; ++untimed) {
                headless->AdvanceTime(engine->GetPhysicsTimeStep());
                engine->RunLoopPass();
            }
            // The untimed frames' rasterising must not spill into the timed one.
            engine->GetRenderDevice()->ReadPixels(960, 540, 1, 1, pixel);
            state.ResumeTiming();
        }
        headless->AdvanceTime(engine->GetPhysicsTimeStep());
        engine->RunLoopPass();
        // Reading one pixel waits for the frame to be rasterised, so the GPU's work counts.
        engine->GetRenderDevice()->ReadPixels(960, 540, 1, 1, pixel);
    }
    // Per frame painted, the untimed frames among them.
    state.counters["process_cpu_ms"] =
        benchmark::Counter((ProcessCpuMilliseconds() - cpuAtStart) / double(state.iterations() * stride));
    engine->ShutDown();
    GameEngine::DestroySingleton();
    unsetenv("SDL_RENDER_DRIVER");
}
}  // namespace

void MainMenuFrame(benchmark::State& state, const char* renderDriver) {
    MenuFrames(state, renderDriver, 1);
}
void MainMenuFrameAcrossItsRound(benchmark::State& state, const char* renderDriver) {
    MenuFrames(state, renderDriver, 7);
}

namespace {
// The machine is shared, so each figure is the median of five runs. Iterations are counted
// in wall time: on GL the rasteriser's threads do the frame's work, not the timed thread.
void AsMenuFigure(benchmark::internal::Benchmark* figure) {
    figure->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}
}  // namespace

BENCHMARK_CAPTURE(MainMenuFrame, gl, "opengl")->Apply(AsMenuFigure);
BENCHMARK_CAPTURE(MainMenuFrame, software, "software")->Apply(AsMenuFigure);
BENCHMARK_CAPTURE(MainMenuFrameAcrossItsRound, gl, "opengl")->Apply(AsMenuFigure);
BENCHMARK_CAPTURE(MainMenuFrameAcrossItsRound, software, "software")->Apply(AsMenuFigure);

int main(int argc, char** argv) {
    EnterGameFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
