#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ScratchRuntimeFolder.h"

class Platform;

/// Runs the whole game recorded or played back from a replay, in the current folder (the
/// runtime folder): what `korvel --record`, `korvel --replay` and tools/replay do.
class ReplaySession {
public:
    /// Exit code for a replay that cannot be read or written.
    static constexpr int kReplayFileError = 2;

    /// The player files a replay starts from, as they stand in `runtimeFolder`: the settings,
    /// the campaign progress and every level's best score.
    static std::vector<ReplayStoredFile> ReadPlayerFiles(const std::filesystem::path& runtimeFolder);
    /// Which files of the scratch folder are the player's and which the game writes.
    static ScratchRuntimeFolder::FileRules ScratchRules();

    /// Plays the game on `backend` and records the run into `replayPath`. Returns the game's
    /// quit code, or kReplayFileError (with a message on `errors`) when the file cannot be written.
    /// `beforeEachPass`, when set, runs before every loop pass (tests script their input there).
    /// `startLevel`, when not empty, is the level folder the game starts straight into.
    static int Record(std::unique_ptr<Platform> backend, const std::string& replayPath, std::ostream& errors,
                      const std::function<void()>& beforeEachPass = {}, const std::string& startLevel = {});

    struct Playback {
        /// Set when playback could not run (its scratch folder could not be made).
        std::string error;
        uint64_t hash = 0;
        int64_t ticks = 0;
        ReplayPlayer::Outcome outcome;
    };
    /// Plays `replay` on `backend` in a scratch copy of the current folder, which is the
    /// current folder again afterwards; the player's own files are never written.
    /// `afterEachPass`, when set, runs after every loop pass, inside the scratch folder.
    static Playback Play(std::unique_ptr<Platform> backend, ReplayFile replay, ReplayPlayer::Options options,
                         const std::function<void()>& afterEachPass = {});
    /// Reads and plays the replay at `replayPath`, printing "level finished: NAME" on `out`
    /// each time a level is finished, then prints "state hash: H" and "replay
    /// matches" or "replay differs at tick N" on `out`. Returns 0 when it matches, 1 when it
    /// differs, kReplayFileError (message on `errors`) when the file is refused.
    /// `ticksPlayed`, when given, receives the number of ticks played.
    static int PlayFile(std::unique_ptr<Platform> backend, const std::string& replayPath,
                        ReplayPlayer::Options options, std::ostream& out, std::ostream& errors,
                        int64_t* ticksPlayed = nullptr);
};
