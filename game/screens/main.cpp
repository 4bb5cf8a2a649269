// The program entry: the game object, handed to the engine, run to the end.
#include <malloc.h>

#include <cstdio>
#include <cstring>

#include "engine/GameEngine.h"
#include "engine/platform/Platform.h"
#include "game/level/LevelFolder.h"
#include "game/screens/Korvel.h"

namespace {
constexpr int kUsageExitCode = 2;

int ExitWithUsage() {
    std::fprintf(stderr, "usage: korvel [--level NAME]\n");
    return kUsageExitCode;
}
}  // namespace

int main(int argc, char** argv) {
    // Stop at once when the heap is found corrupted, rather than run on.
    mallopt(M_CHECK_ACTION, 3);
    String startLevel;
    if (argc > 1) {
        // `--level NAME` starts straight into the level folder NAME (for map makers).
        if (argc != 3 || std::strcmp(argv[1], "--level") != 0) return ExitWithUsage();
        startLevel = String(argv[2]);
        if (!LevelFolder::IsSafeName(startLevel)) {
            std::fprintf(stderr, "korvel: \"%s\" is not a level folder name\n", argv[2]);
            return ExitWithUsage();
        }
    }
    GameEngine* engine = GameEngine::GetSingleton();
    // Every path of the game ("Resources/...", "Levels/...") is relative to the program.
    engine->GetPlatform().ChangeToExecutableFolder();
    engine->SetGame(new Korvel(startLevel));
    return engine->Run();
}
