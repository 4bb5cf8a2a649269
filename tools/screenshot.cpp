// Runs the real game headless (offscreen GL, virtual clock) and writes frames to PNG
// files, so the game can be looked at without a display.
//   screenshot --game-dir build/game --at 0 --at 1.5 --out /tmp/menu [--key 2.0:13] ...
// writes /tmp/menu_0.00.png, /tmp/menu_1.50.png; --key T:CODE holds virtual key CODE for
// one tick at T seconds.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "engine/GameEngine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlRenderDevice.h"
#include "game/editor/Editor.h"
#include "game/screens/Korvel.h"

namespace {
void PrintUsage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s --game-dir DIR [--at SECONDS]... [--out PREFIX] [--key SECONDS:CODE]...\n"
                 "  runs the game in DIR headless and writes PREFIX_<seconds>.png for every --at\n"
                 "  (default: one frame at 0 s into /tmp/korvel_0.00.png); --key holds virtual key\n"
                 "  CODE for one tick at that time.\n",
                 program);
}
}  // namespace

int main(int argc, char** argv) {
    // The same game as korvel plays: the menu's editor entry opens the editor.
    Korvel::SetEditorFactory([] { return std::make_unique<Editor>(); });
    if (argc < 2) {
        PrintUsage(argv[0]);
        return 2;
    }
    std::string gameDir = "game", out = "/tmp/korvel";
    // Sorted and without duplicates: a time given twice yields one file, and the last entry tells
    // how long to run.
    std::set<int> shotTicks;
    // A multimap, so several keys can be held in the same tick.
    std::multimap<int, int> keyTicks;
    // Times become tick numbers by dividing by this step and rounding. 1.5 s gives just under 90,
    // and the added 0.5 makes the cast yield 90 instead of 89.
    const double step = static_cast<double>(1.0f / 60.0f);
    for (int i = 1; i < argc; i += 2) {
        std::string arg = argv[i];
        bool known = arg == "--game-dir" || arg == "--out" || arg == "--at" || arg == "--key";
        // Arguments are read in pairs, so an option without a value ends here too. Asking for help
        // also arrives here, but exits with 0.
        if (!known || i + 1 >= argc) {
            PrintUsage(argv[0]);
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
        std::string value = argv[i + 1];
        if (arg == "--game-dir")
            gameDir = value;
        else if (arg == "--out")
            out = value;
        else if (arg == "--at")
            shotTicks.insert(static_cast<int>(std::atof(value.c_str()) / step + 0.5));
        else {
            // "2.0:13" holds code 13 during tick 120.
            size_t colon = value.find(':');
            keyTicks.insert({static_cast<int>(std::atof(value.substr(0, colon).c_str()) / step + 0.5),
                             std::atoi(value.substr(colon + 1).c_str())});
        }
    }
    if (shotTicks.empty()) shotTicks.insert(0);
    // The final 0 keeps a value the caller has already set. Both must be in place before the
    // engine starts, because SDL reads them when it initialises video and audio.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code error;
    std::filesystem::current_path(gameDir, error);
    if (error) {
        std::fprintf(stderr, "screenshot: cannot enter the game folder %s: %s\n", gameDir.c_str(),
                     error.message().c_str());
        PrintUsage(argv[0]);
        return 2;
    }

    auto platform = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform* headless = platform.get();
    GameEngine::UsePlatform(std::move(platform));
    GameEngine* engine = GameEngine::GetSingleton();
    GameEngine::SeedRandom(1);
    engine->SetGame(new Korvel());
    if (!engine->StartUp()) return 1;
    int last = *shotTicks.rbegin();
    for (int tick = 0; tick <= last; ++tick) {
        // A fresh, zeroed table each tick releases the keys of the tick before, which is what
        // limits a key to one tick.
        HeadlessPlatform::KeyTable keys{};
        auto range = keyTicks.equal_range(tick);
        // The mask keeps the index between 0 and 255.
        for (auto it = range.first; it != range.second; ++it) keys[it->second & 0xFF] = 0x80;
        // The table is queued and its events are drained before the clock moves, so this tick's
        // own pass already sees the keys.
        headless->QueueKeyTable(keys);
        while (headless->HasPendingEvents()) engine->RunLoopPass();
        if (tick > 0) headless->AdvanceTime(step);
        if (!engine->RunLoopPass()) break;
        // Saved after the pass, so the picture shows the state of this tick.
        if (shotTicks.count(tick)) {
            char name[64];
            // Two decimals are enough to keep names apart, as neighbouring ticks are about 0.017 s
            // apart: 0.00, 0.02, 0.03.
            std::snprintf(name, sizeof name, "_%.2f.png", tick * step);
            std::string path = out + name;
            engine->GetRenderDevice()->SaveScreenshot(path);
            std::printf("%s\n", path.c_str());
        }
    }
    engine->ShutDown();
    GameEngine::DestroySingleton();
    return 0;
}
