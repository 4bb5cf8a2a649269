/*
 * Runs the game on a wrapped platform that either records its input or plays it back. Record and
 * Play follow the same order, which keeps the runs comparable: install the platform, get the
 * engine, seed the random numbers, set the game, start up, handle the flags, run the passes, and
 * hash the state before shutdown. Play also moves into a scratch folder first and returns once the
 * engine is gone. PlayFile reads the replay, runs it through Play and turns the result into text
 * and an exit code.
 */
#include "game/screens/ReplaySession.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/GameEngine.h"
#include "engine/platform/Platform.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayRecorder.h"
#include "engine/replay/ReplayWriter.h"
#include "game/level/LevelFolder.h"
#include "game/screens/Korvel.h"
#include "game/screens/LevelFinishWatcher.h"

namespace fs = std::filesystem;

namespace {
const char* const kSettingsFile = "Resources/settings.txt";
const char* const kProgressFile = "Resources/maxlevel.txt";
const char* const kLevelsFolder = "Levels";
const char* const kHighScoreName = "highScore.txt";

// A file that cannot be opened comes back with present false and no content, which keeps it
// distinct from an existing but empty file. Binary mode keeps the bytes as they are, line ends
// included.
ReplayStoredFile ReadStoredFile(const fs::path& runtimeFolder, const std::string& relativePath) {
    ReplayStoredFile file{relativePath, false, {}};
    std::ifstream in(runtimeFolder / relativePath, std::ios::binary);
    if (!in) return file;
    file.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    file.present = true;
    return file;
}

/// Deletes the engine however the run ended, so the next run (or test) starts clean.
struct EngineRun {
    GameEngine* engine = nullptr;
    // Set by a caller that shuts the engine down itself, so that the destructor does not do it a
    // second time.
    bool shutDown = false;
    ~EngineRun() {
        if (engine && !shutDown) {
            // ShutDown may leave by throwing PlatformExit; letting that out of a destructor would
            // terminate the program and skip DestroySingleton.
            try {
                engine->ShutDown();
            } catch (const PlatformExit&) {
            }
        }
        GameEngine::DestroySingleton();
    }
};
}  // namespace

std::vector<ReplayStoredFile> ReplaySession::ReadPlayerFiles(const fs::path& runtimeFolder) {
    // Settings and progress are listed even when absent, marked as not present, while a score is
    // listed only if its file exists.
    std::vector<ReplayStoredFile> files = {ReadStoredFile(runtimeFolder, kSettingsFile),
                                           ReadStoredFile(runtimeFolder, kProgressFile)};
    std::error_code failure;
    std::vector<std::string> scores;
    // The error code form does not throw when the Levels folder cannot be listed: the loop ends
    // and the list simply has no scores from there on.
    for (auto it = fs::directory_iterator(runtimeFolder / kLevelsFolder, failure);
         !failure && it != fs::directory_iterator(); it.increment(failure)) {
        std::string relativePath =
            std::string(kLevelsFolder) + "/" + it->path().filename().string() + "/" + kHighScoreName;
        if (fs::is_regular_file(runtimeFolder / relativePath)) scores.push_back(relativePath);
    }
    // Directory order is unspecified, so sorting makes the same set of files give the same list on
    // each machine.
    std::sort(scores.begin(), scores.end());
    for (const std::string& path : scores) files.push_back(ReadStoredFile(runtimeFolder, path));
    return files;
}

ScratchRuntimeFolder::FileRules ReplaySession::ScratchRules() {
    ScratchRuntimeFolder::FileRules rules;
    // The star stands for the level folder's name, matching the paths that ReadPlayerFiles builds.
    rules.player = {kSettingsFile, kProgressFile, std::string(kLevelsFolder) + "/*/" + kHighScoreName};
    rules.copied = {std::string(kLevelsFolder) + "/*/levelData.txt"};
    return rules;
}

int ReplaySession::Record(std::unique_ptr<Platform> backend, const std::string& replayPath,
                          std::ostream& errors, const std::function<void()>& beforeEachPass,
                          const std::string& startLevel) {
    // Opened before the engine exists, so an unwritable path is reported without starting a game.
    // An existing file at that path is emptied here.
    auto out = std::make_unique<std::ofstream>(replayPath, std::ios::binary | std::ios::trunc);
    if (!*out) {
        errors << "cannot write the replay " << replayPath << "\n";
        return kReplayFileError;
    }
    // The seed must be read before the backend is moved into the recorder. The same value goes
    // into the replay and into SeedRandom, so playback can draw the same random numbers.
    uint32_t seed = backend->GetTickCountMs();
    std::error_code failure;
    // The player's files are read before the game starts, so the replay holds them as they were
    // before this run could change them.
    auto recorder = std::make_unique<ReplayRecorder>(std::move(backend), std::move(out), seed,
                                                     ReadPlayerFiles(fs::current_path(failure)), startLevel);
    // Ownership moves to the engine on the next line; this pointer is kept to reach the recorder
    // and is not used after ShutDown.
    ReplayRecorder* recording = recorder.get();
    GameEngine::UsePlatform(std::move(recorder));
    EngineRun run{GameEngine::GetSingleton()};
    GameEngine::SeedRandom(seed);
    run.engine->SetGame(new Korvel(String(startLevel.c_str())));
    if (!run.engine->StartUp()) return 0;
    recording->RecordFlags(run.engine->m_MusicMuted, run.engine->m_SoundEffectsMuted,
                           run.engine->m_AzertyLayout);
    do {
        if (beforeEachPass) beforeEachPass();
    } while (run.engine->RunLoopPass());
    // The final state is hashed while the game is still running, and Good is asked after Finish so
    // that a failure in the last write counts as well.
    recording->Finish(run.engine->ComputeStateHash());
    bool written = recording->Good();
    // Set before the call, so that if ShutDown throws, the destructor of run does not call it
    // again.
    run.shutDown = true;
    int code = run.engine->ShutDown();
    if (!written) {
        errors << "the replay " << replayPath << " could not be written completely\n";
        return kReplayFileError;
    }
    return code;
}

ReplaySession::Playback ReplaySession::Play(std::unique_ptr<Platform> backend, ReplayFile replay,
                                            ReplayPlayer::Options options,
                                            const std::function<void()>& afterEachPass) {
    Playback playback;
    // The level name comes from the file: it must name a folder inside Levels/.
    String startLevel(replay.startLevel.c_str());
    // An empty name is allowed and means that no start level was given; any other name is checked
    // before a folder or engine is created.
    if (!replay.startLevel.empty() && !LevelFolder::IsSafeName(startLevel)) {
        playback.error =
            "the replay starts in \"" + replay.startLevel + "\", which is not a level folder name";
        return playback;
    }
    std::error_code failure;
    fs::path runtimeFolder = fs::current_path(failure);
    std::unique_ptr<ScratchRuntimeFolder> scratch =
        ScratchRuntimeFolder::Create(runtimeFolder, replay.files, ScratchRules(), playback.error);
    if (!scratch) return playback;
    fs::current_path(scratch->Path(), failure);
    if (failure) {
        playback.error = "cannot enter the scratch folder " + scratch->Path().string();
        return playback;
    }
    // The seed is copied out first because the next line moves the replay away; its files were
    // already used to fill the scratch folder.
    uint32_t seed = replay.seed;
    auto player = std::make_unique<ReplayPlayer>(std::move(backend), std::move(replay), options);
    ReplayPlayer* playing = player.get();
    GameEngine::UsePlatform(std::move(player));
    {
        // This inner block destroys the engine while the scratch folder is still current, so
        // relative paths used during shutdown resolve there and not among the player's own files.
        EngineRun run{GameEngine::GetSingleton()};
        GameEngine::SeedRandom(seed);
        run.engine->SetGame(new Korvel(startLevel));
        try {
            if (run.engine->StartUp()) {
                playing->CheckFlags(run.engine->m_MusicMuted, run.engine->m_SoundEffectsMuted,
                                    run.engine->m_AzertyLayout);
                while (run.engine->RunLoopPass()) {
                    if (afterEachPass) afterEachPass();
                }
            }
            playback.hash = run.engine->ComputeStateHash();
        } catch (const PlatformExit&) {
            // The game ended itself (a resource it could not load): compare what there is.
            playback.hash = run.engine->ComputeStateHash();
        }
        playback.ticks = playing->GetTickCount();
        // Finish must run inside the block, since the player belongs to the engine's platform and
        // playing would dangle after it.
        playback.outcome = playing->Finish(playback.hash);
    }
    // Leaves the scratch folder before the scratch object is destroyed on return.
    fs::current_path(runtimeFolder, failure);
    return playback;
}

int ReplaySession::PlayFile(std::unique_ptr<Platform> backend, const std::string& replayPath,
                            ReplayPlayer::Options options, std::ostream& out, std::ostream& errors,
                            int64_t* ticksPlayed) {
    ReplayFile replay;
    std::string error;
    if (!ReplayReader::ReadFile(replayPath, replay, error)) {
        errors << "the replay cannot be played: " << error << "\n";
        return kReplayFileError;
    }
    LevelFinishWatcher watcher;
    auto reportFinishedLevels = [&] {
        // The cast holds because Play sets a Korvel as the game; a null game reports nothing.
        const auto* game = static_cast<const Korvel*>(GameEngine::GetSingleton()->GetGame());
        std::string finished = game ? watcher.Check(*game) : std::string();
        if (!finished.empty()) out << "level finished: " << finished << "\n" << std::flush;
    };
    Playback playback = Play(std::move(backend), std::move(replay), options, reportFinishedLevels);
    if (!playback.error.empty()) {
        errors << "the replay cannot be played: " << playback.error << "\n";
        return kReplayFileError;
    }
    // Written only once playback has run: after either error return above, the caller's value is
    // unchanged.
    if (ticksPlayed) *ticksPlayed = playback.ticks;
    out << "state hash: " << ReplayWriter::HashText(playback.hash) << "\n";
    // Tested before the match, so a run cut short reports the tick where it stopped and returns 1,
    // the same code as a run that differs.
    if (!playback.outcome.complete) {
        out << "replay stopped at tick " << playback.ticks << " before its end\n";
        return 1;
    }
    if (playback.outcome.matches) {
        out << "replay matches\n";
        return 0;
    }
    out << "replay differs at tick " << playback.outcome.differsAtTick << "\n";
    return 1;
}
