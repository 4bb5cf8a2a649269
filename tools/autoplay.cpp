// Records a level's finishing run: a scripted player (the level bot) plays the level
// headless from its start until it is finished, and the run is written as a replay. It
// plays in a scratch copy of the game folder that starts as a player who has just
// unlocked the level, with every best score at 0, so the game folder is never written
// and runs recorded side by side never see each other's files:
//   autoplay --game-dir build/game --level NAME --out FILE [--minutes M] [--seed S] [--verbose]
// The seed (the clock's start in milliseconds, 0 by default) picks the run's random numbers:
// another seed gives another fight when one goes badly.
// Exit 0 when the level was finished, 1 when the bot gave up (time ran out), 2 on bad use.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "autoplay/LevelBot.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ScratchRuntimeFolder.h"
#include "game/screens/ReplaySession.h"
#include "headless/HeadlessTool.h"

namespace {
/// The headless platform drawing into a tiny back buffer: nobody looks at the picture while
/// the bot plays, and the game's state never depends on its size (playback draws small too).
class SmallPictureHeadless : public HeadlessPlatform {
public:
    std::unique_ptr<SdlRenderDevice> CreateRenderDevice(int width, int height, bool vsync,
                                                        std::string& error) override {
        const int divisor = ReplayPlayer::kSmallBackBufferDivisor;
        return HeadlessPlatform::CreateRenderDevice(std::max(1, width / divisor),
                                                    std::max(1, height / divisor), vsync, error);
    }
};

const char* const kUsage =
    "usage: autoplay [--game-dir DIR] --level NAME --out FILE [--minutes M] [--seed S] [--verbose]\n";
}  // namespace

int main(int argc, char** argv) {
    std::string gameDir = "game", level, outPath;
    double minutes = 10.0;
    double seedMs = 0.0;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "--game-dir" && hasValue) {
            gameDir = argv[++i];
        } else if (argument == "--level" && hasValue) {
            level = argv[++i];
        } else if (argument == "--out" && hasValue) {
            outPath = argv[++i];
        } else if (argument == "--minutes" && hasValue) {
            minutes = std::atof(argv[++i]);
        } else if (argument == "--seed" && hasValue) {
            seedMs = std::atof(argv[++i]);
        } else if (argument == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(stderr, "autoplay: unknown argument '%s'\n%s", argument.c_str(), kUsage);
            return 2;
        }
    }
    if (level.empty() || outPath.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    HeadlessTool::Prepare();
    std::error_code failure;
    outPath = std::filesystem::absolute(outPath, failure).string();
    if (!HeadlessTool::EnterGameFolder("autoplay", gameDir)) return 2;
    std::vector<ReplayStoredFile> files =
        ReplaySession::ReadPlayerFiles(std::filesystem::current_path(failure));
    for (ReplayStoredFile& file : files) {
        if (file.path == "Resources/maxlevel.txt") file = {file.path, true, level};
        if (file.path.size() > 13 && file.path.ends_with("/highScore.txt")) file.content = "0";
    }
    std::string error;
    auto scratch = ScratchRuntimeFolder::Create(std::filesystem::current_path(failure), files,
                                                ReplaySession::ScratchRules(), error);
    if (!scratch) {
        std::fprintf(stderr, "autoplay: %s\n", error.c_str());
        return 2;
    }
    std::filesystem::current_path(scratch->Path(), failure);
    auto platform = std::make_unique<SmallPictureHeadless>();
    HeadlessPlatform* headless = platform.get();
    headless->AdvanceTime(seedMs / 1000.0);
    headless->SetClockAutoAdvance(1.0 / 60.0);
    LevelBot bot(*headless);
    bot.verbose = verbose;
    if (const char* every = std::getenv("AUTOPLAY_LOG_TICKS"))
        bot.verboseEvery = std::max(1, std::atoi(every));
    const long maxPasses = static_cast<long>(minutes * 60.0 * 60.0);
    long passes = 0;
    bool closing = false;
    std::ostringstream errors;
    ReplaySession::Record(
        std::move(platform), outPath, errors,
        [&] {
            if (closing) return;
            if (!bot.Step() || ++passes >= maxPasses) {
                headless->QueueEvent(PlatformEventType::Close);
                closing = true;
            }
        },
        level);
    std::cerr << errors.str();
    std::fprintf(stderr, "autoplay: %s %s after %ld passes, %d deaths\n", level.c_str(),
                 bot.LevelsFinished() > 0 ? "finished" : "NOT finished", passes, bot.Deaths());
    return bot.LevelsFinished() > 0 ? 0 : 1;
}
