// Two levels played for 600 ticks each through the real level play screen on the offscreen
// GL renderer at 1920 x 1080:
// - "arena", the busiest prop level: walking, pulling and launching props;
// - "fight_bench", a fight: twenty enemies of every kind around the player (in god mode), a
//   chain of explosive barrels set off early, ten ragdolls lying about from the start.
// For each it prints the load time, then the median microseconds of one play tick (the
// level's tick, the score, the physics step and the player's tick) as "tick: X us" and the
// median of a whole frame (tick plus paint, waited for) as "frame: Y ms".
//   level_bench [NAME...]   instead loads each named level in turn (the campaign's "1" ...
//                           "9", say), printing each load time, and plays the last.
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
#include "game/actors/Explosions.h"
#include "game/actors/ParticleManager.h"
#include "game/actors/Player.h"
#include "game/level/Level.h"
#include "game/level/LevelEffects.h"
#include "game/level/LevelEnemy.h"
#include "game/level/LevelExplosions.h"
#include "game/screens/LevelManager.h"

namespace fs = std::filesystem;

namespace {
constexpr int kTicks = 600;
constexpr const char* kPropLevel = "arena";
constexpr const char* kFightLevel = "fight_bench";
constexpr int kRagdolls = 10;
// The first barrel of the fight's chain, and when it goes off.
constexpr double kChainX = 650.0, kChainY = 760.0;
constexpr int kChainTick = 30;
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
// the fixture levels and the fight, so the benchmark never writes into the game's own files.
class RunFolder {
public:
    RunFolder() {
        fs::path exe = fs::read_symlink("/proc/self/exe");
        fs::path game = exe.parent_path().parent_path() / "game";
        fs::path fixtures = fs::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures";
        std::string pattern = (fs::temp_directory_path() / "korvel-level-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_Root = pattern;
        fs::create_directories(m_Root / "Resources");
        for (const auto& entry : fs::directory_iterator(game / "Resources"))
            fs::create_symlink(entry.path(), m_Root / "Resources" / entry.path().filename());
        fs::create_directories(m_Root / "Levels");
        for (const auto& entry : fs::directory_iterator(fixtures / "levels"))
            fs::copy(entry.path(), m_Root / "Levels" / entry.path().filename(), fs::copy_options::recursive);
        fs::copy(fixtures / "effects" / kFightLevel, m_Root / "Levels" / kFightLevel,
                 fs::copy_options::recursive);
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
void ScriptPropPlay(HeadlessPlatform& platform, int t) {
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
// What the player does on tick `t` of the fight: walk about, pull, launch.
void ScriptFight(HeadlessPlatform& platform, int t) {
    int phase = t % 160;
    platform.ReleaseAllKeys();
    if (phase < 30) platform.SetKeyDown('D', true);
    if (phase >= 30 && phase < 80) platform.SetKeyDown(VK_RBUTTON, true);
    if (phase == 80) platform.SetKeyDown(VK_LBUTTON, true);
    if (phase >= 90 && phase < 120) platform.SetKeyDown('S', true);
    if (phase >= 120 && phase < 160) platform.SetKeyDown('A', true);
    platform.SetMousePosition(960 + 400 * ((t / 40) % 2 == 0 ? 1 : -1), 540 + (t % 120) - 60);
}

void AddRagdolls(Level& level) {
    for (int i = 0; i < kRagdolls; ++i) {
        Vector2d at(300.0 + 100.0 * i, 220.0 + 40.0 * (i % 3));
        level.particles->AddRagdoll(i % 8, i % 2, at, Vector2d(50.0 * (i % 3), -30.0 * (i % 2)), 0.4 * i);
    }
}

int CountDead(const Level& level) {
    int dead = 0;
    for (const auto& enemy : level.enemies) dead += enemy->IsDead() ? 1 : 0;
    return dead;
}

void PrintFightOutcome(const Level& level) {
    auto* blasts = dynamic_cast<Explosions*>(level.explosions.get());
    auto* particles = dynamic_cast<ParticleManager*>(level.particles.get());
    std::printf("fight: %d enemies dead, %d blasts, %d grenades, %d ragdolls, %d casings\n", CountDead(level),
                blasts ? static_cast<int>(blasts->GetScorchMarks().size()) : -1,
                blasts ? static_cast<int>(blasts->GetGrenades().size()) : -1,
                particles ? static_cast<int>(particles->GetRagdolls().size()) : -1,
                particles ? static_cast<int>(particles->GetCasings().size()) : -1);
}

// Starts `name` in a fresh play screen (as the shell makes one per level) and runs the
// passes of its delay and load; the longest of their ticks is the load, which builds the
// level. Prints it; null when the level did not load.
Level* LoadLevel(GameEngine& engine, HeadlessPlatform& headless, TimedPlay& game, const std::string& name) {
    game.play = std::make_unique<LevelManager>();
    game.play->StartLevel(String(name.c_str()));
    game.longestTickUs = 0.0;
    for (int pass = 0; pass < 10; ++pass) {
        headless.AdvanceTime(engine.GetPhysicsTimeStep());
        engine.RunLoopPass();
    }
    Level* level = game.play->GetLevel();
    if (!level || level->levelName != String(name.c_str())) {
        std::fprintf(stderr, "the level %s did not load\n", name.c_str());
        return nullptr;
    }
    std::printf("load %s: %.2f ms (%d props, %d enemies)\n", name.c_str(), game.longestTickUs / 1000.0,
                static_cast<int>(level->props.size()), static_cast<int>(level->enemies.size()));
    return level;
}

// Loads `name` and plays it for kTicks ticks; false when it did not load.
bool PlayLevel(GameEngine& engine, HeadlessPlatform& headless, TimedPlay& game, const std::string& name,
               bool fight) {
    std::printf("== %s\n", name.c_str());
    Level* level = LoadLevel(engine, headless, game, name);
    if (!level) return false;
    if (fight) {
        game.play->GetPlayer()->godMode = true;
        AddRagdolls(*level);
    }
    std::vector<uint32_t> pixel;
    std::vector<double> ticks, frames;
    for (int t = 0; t < kTicks; ++t) {
        if (fight) {
            ScriptFight(headless, t);
            if (t == kChainTick) level->explosions->AddExplosion(kChainX - 12.0, kChainY);
        } else {
            ScriptPropPlay(headless, t);
        }
        headless.AdvanceTime(engine.GetPhysicsTimeStep());
        Clock::time_point start = Clock::now();
        engine.RunLoopPass();
        // Reading one pixel waits for the frame to be rasterised, so the GPU's work counts.
        engine.GetRenderDevice()->ReadPixels(960, 540, 1, 1, pixel);
        frames.push_back(MicrosecondsSince(start) / 1000.0);
        ticks.push_back(game.lastTickUs);
    }
    if (fight) PrintFightOutcome(*level);
    std::printf("tick: %.1f us (max %.1f us)\n", Median(ticks),
                *std::max_element(ticks.begin(), ticks.end()));
    std::printf("frame: %.2f ms\n", Median(frames));
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names(argv + 1, argv + argc);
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
    bool played = true;
    if (names.empty()) {
        played = PlayLevel(*engine, *headless, *game, kPropLevel, false) &&
                 PlayLevel(*engine, *headless, *game, kFightLevel, true);
    } else {
        for (std::size_t i = 0; i + 1 < names.size(); ++i)
            played = LoadLevel(*engine, *headless, *game, names[i]) != nullptr && played;
        played = PlayLevel(*engine, *headless, *game, names.back(), false) && played;
    }
    engine->ShutDown();
    GameEngine::DestroySingleton();
    return played ? 0 : 1;
}
