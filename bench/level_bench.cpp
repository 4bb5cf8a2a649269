// A level played for 600 ticks of scripted input (walking, pulling and launching props)
// on the busiest fixture level, through the real level play screen on the offscreen GL
// renderer at 1920 x 1080. Prints the level's load time, then the median microseconds of
// one play tick (the level's tick, the score, the physics step and the player's tick) as
// "tick: X us" and the median of a whole frame (tick plus paint, waited for) as
// "frame: Y ms".
//   level_bench [NAME...]   loads each named level in turn (the campaign's "1" ... "9", say),
//                           printing each load time, and plays the last; by default the
//                           busiest fixture level.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlRenderDevice.h"
#include "game/level/Level.h"
#include "game/screens/LevelManager.h"

namespace fs = std::filesystem;

namespace {
constexpr int kTicks = 600;
constexpr const char* kDefaultLevel = "arena";
using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A private runtime folder: the built game's pictures, sounds and levels, plus a copy of
// the fixture levels, so the benchmark never writes into the game's own files.
class RunFolder {
public:
    RunFolder() {
        fs::path exe = fs::read_symlink("/proc/self/exe");
        fs::path game = exe.parent_path().parent_path() / "game";
        fs::path fixtures = fs::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "levels";
        std::string pattern = (fs::temp_directory_path() / "korvel-level-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_Root = pattern;
        fs::create_directories(m_Root / "Resources");
        for (const auto& entry : fs::directory_iterator(game / "Resources"))
            fs::create_symlink(entry.path(), m_Root / "Resources" / entry.path().filename());
        fs::create_directories(m_Root / "Levels");
        for (const auto& entry : fs::directory_iterator(fixtures))
            fs::copy(entry.path(), m_Root / "Levels" / entry.path().filename(), fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(game / "Levels")) {
            fs::path link = m_Root / "Levels" / entry.path().filename();
            if (!fs::exists(link)) fs::create_directory_symlink(entry.path(), link);
        }
        fs::current_path(m_Root);
    }
    ~RunFolder() {
        std::error_code ignored;
        if (!m_Root.empty()) fs::remove_all(m_Root, ignored);
    }
    bool Ready() const { return !m_Root.empty(); }

private:
    fs::path m_Root;
};

// The level play screen, with each of its ticks timed.
class TimedPlay : public AbstractGame {
public:
    void Initialize(GameSettings& settings) override {
        settings.m_WindowWidth = 1920;
        settings.m_WindowHeight = 1080;
    }
    void Start() override { play = std::make_unique<LevelManager>(); }
    void End() override { play.reset(); }
    void Tick(double step) override {
        Clock::time_point start = Clock::now();
        play->Tick(step);
        lastTickUs = MicrosecondsSince(start);
        longestTickUs = std::max(longestTickUs, lastTickUs);
    }
    void Paint(Rect) override { play->Paint(); }

    std::unique_ptr<LevelManager> play;
    double lastTickUs = 0.0;
    double longestTickUs = 0.0;  // since the caller last zeroed it (a pass may run two ticks)
};

// What the player does on tick `t`: walk to the crates, pull one, launch it, walk about.
void ScriptInput(HeadlessPlatform& platform, int t) {
    int phase = t % 200;
    platform.ReleaseAllKeys();
    if (phase < 40) platform.SetKeyDown('D', true);
    if (phase >= 40 && phase < 90) platform.SetKeyDown(VK_RBUTTON, true);
    if (phase == 90) platform.SetKeyDown(VK_LBUTTON, true);
    if (phase >= 100 && phase < 130) platform.SetKeyDown('S', true);
    if (phase >= 130 && phase < 160) platform.SetKeyDown('W', true);
    if (phase >= 160 && phase < 200) platform.SetKeyDown('A', true);
    if (phase >= 150 && phase < 170) platform.SetKeyDown(VK_LSHIFT, true);
    // The cursor sweeps across the screen so the aim cone passes over many props.
    platform.SetMousePosition(960 + 400 * ((t / 50) % 2 == 0 ? 1 : -1), 540 + (t % 120) - 60);
}
}  // namespace

// Starts `name` and runs the passes of its delay and load; the longest of their ticks is the
// load, which builds the level. Prints it.
bool LoadLevel(GameEngine* engine, HeadlessPlatform* headless, TimedPlay* game, const std::string& name) {
    game->play->StartLevel(String(name.c_str()));
    game->longestTickUs = 0.0;
    Level* level = nullptr;
    bool loaded = false;
    // A few passes more than the delay: the longest tick among them is the load.
    for (int pass = 0; pass < 10; ++pass) {
        headless->AdvanceTime(engine->GetPhysicsTimeStep());
        engine->RunLoopPass();
        level = game->play->GetLevel();
        loaded = level && level->levelName == String(name.c_str());
    }
    std::printf("load %s: %.2f ms (%d props)\n", name.c_str(), game->longestTickUs / 1000.0,
                level ? static_cast<int>(level->props.size()) : 0);
    return loaded;
}

int main(int argc, char** argv) {
    std::vector<std::string> levels(argv + 1, argv + argc);
    if (levels.empty()) levels.push_back(kDefaultLevel);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    RunFolder folder;
    if (!folder.Ready()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    auto platform = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform* headless = platform.get();
    GameEngine::UsePlatform(std::move(platform));
    GameEngine* engine = GameEngine::GetSingleton();
    GameEngine::SeedRandom(1);
    auto* game = new TimedPlay();
    engine->SetGame(game);
    if (!engine->StartUp()) {
        std::fprintf(stderr, "the engine could not start\n");
        return 1;
    }
    std::printf("renderer: %s\n", engine->GetRenderDevice()->GetRendererName().c_str());
    while (headless->HasPendingEvents()) engine->RunLoopPass();
    std::vector<uint32_t> pixel;

    for (const std::string& name : levels)
        if (!LoadLevel(engine, headless, game, name))
            std::fprintf(stderr, "level %s did not load\n", name.c_str());

    std::vector<double> ticks, frames;
    for (int t = 0; t < kTicks; ++t) {
        ScriptInput(*headless, t);
        headless->AdvanceTime(engine->GetPhysicsTimeStep());
        Clock::time_point start = Clock::now();
        engine->RunLoopPass();
        // Reading one pixel waits for the frame to be rasterised, so the GPU's work counts.
        engine->GetRenderDevice()->ReadPixels(960, 540, 1, 1, pixel);
        frames.push_back(MicrosecondsSince(start) / 1000.0);
        ticks.push_back(game->lastTickUs);
    }
    engine->ShutDown();
    GameEngine::DestroySingleton();
    std::printf("tick: %.1f us\n", Median(ticks));
    std::printf("frame: %.2f ms\n", Median(frames));
    return 0;
}
