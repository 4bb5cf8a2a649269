// Plays a replay headless (offscreen GL, no sound device) as fast as the machine allows and
// checks that it ends in the recorded state:
//   replay --game-dir build/game FILE
// prints "state hash: H", then "replay matches" (exit 0) or "replay differs at tick N"
// (exit 1); a file that is not a complete replay of this version is refused (exit 2).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/platform/HeadlessPlatform.h"
#include "game/editor/Editor.h"
#include "game/screens/Korvel.h"
#include "game/screens/ReplaySession.h"
#include "headless/HeadlessTool.h"

namespace {
const char* const kUsage = "usage: replay [--game-dir DIR] FILE\n";
}

int main(int argc, char** argv) {
    // The same game as korvel plays: the menu's editor entry opens the editor.
    Korvel::SetEditorFactory([] { return std::make_unique<Editor>(); });
    std::string gameDir = "game", replayPath;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--game-dir" && i + 1 < argc) {
            gameDir = argv[++i];
        } else if (replayPath.empty() && !argument.empty() && argument[0] != '-') {
            replayPath = argument;
        } else {
            std::fprintf(stderr, "replay: unknown argument '%s'\n%s", argument.c_str(), kUsage);
            return 2;
        }
    }
    if (replayPath.empty()) {
        std::fprintf(stderr, "replay: no replay file given\n%s", kUsage);
        return 2;
    }
    HeadlessTool::Prepare();
    std::error_code failure;
    replayPath = std::filesystem::absolute(replayPath, failure).string();
    if (!HeadlessTool::EnterGameFolder("replay", gameDir)) return 2;
    auto started = std::chrono::steady_clock::now();
    // Nobody looks at the picture here: draw it small, and as fast as the machine allows.
    ReplayPlayer::Options options;
    options.smallBackBuffer = true;
    int64_t ticks = 0;
    int code = ReplaySession::PlayFile(std::make_unique<HeadlessPlatform>(), replayPath, options, std::cout,
                                       std::cerr, &ticks);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (code != ReplaySession::kReplayFileError && seconds > 0)
        std::fprintf(stderr, "played %lld ticks in %.2f s (%.0f ticks per second)\n",
                     static_cast<long long>(ticks), seconds, ticks / seconds);
    return code;
}
