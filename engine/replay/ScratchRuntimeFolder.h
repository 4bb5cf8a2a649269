#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/replay/ReplayFile.h"

/// A throw-away copy of the game's runtime folder for a replay to run in, so playback reads
/// the player files the recording started from and never changes the player's own. The
/// folder and the ones two levels below it are made afresh; the files in them are links to
/// the originals, except those the game writes, which are copied, and the player files,
/// which come from the replay only. Everything goes when the object does.
class ScratchRuntimeFolder {
public:
    /// Paths relative to the runtime folder, '/'-separated; a "*" part matches any one name
    /// ("Levels/*/highScore.txt").
    struct FileRules {
        /// Files the game writes: copied, so a write changes only the copy.
        std::vector<std::string> copied;
        /// The player's own files: present only when the replay stores them.
        std::vector<std::string> player;
    };
    /// True when `relativePath` matches `pattern` part by part.
    static bool Matches(const std::string& pattern, const std::string& relativePath);

    /// Null with `error` set when the folder cannot be made or a stored file cannot be placed
    /// inside it safely.
    static std::unique_ptr<ScratchRuntimeFolder> Create(const std::filesystem::path& source,
                                                        const std::vector<ReplayStoredFile>& stored,
                                                        const FileRules& rules, std::string& error);
    ~ScratchRuntimeFolder();
    ScratchRuntimeFolder(const ScratchRuntimeFolder&) = delete;
    ScratchRuntimeFolder& operator=(const ScratchRuntimeFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    explicit ScratchRuntimeFolder(std::filesystem::path path) : m_Path(std::move(path)) {}
    bool Mirror(const std::filesystem::path& source, const std::filesystem::path& relative, int depth,
                const FileRules& rules, std::string& error);
    bool WriteStoredFile(const ReplayStoredFile& file, std::string& error);

    std::filesystem::path m_Path;
};
