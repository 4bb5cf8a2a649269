#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// What every part of the asset generator is given: where the authored data lives and
/// where the runtime folder (build/game/) is.
struct GeneratorContext {
    std::filesystem::path sourceDir;     // assets/ of the repository
    std::filesystem::path outDir;        // the runtime folder: Resources/ and Levels/ go here
    std::filesystem::path contactSheet;  // when set, a review sheet of every picture goes here
};

/// Writes `bytes` to `path` (making its folders) unless the file already holds exactly
/// them, so rebuilding leaves unchanged files and their times alone. False on failure.
bool WriteFileIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
/// Writes `bytes` only when no file exists at `path`: for files the game itself writes
/// (settings, progress, best scores, level object files), which a rebuild must not erase.
bool WriteFileIfMissing(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> BytesOf(const std::string& text);

/// Every picture of the game (Resources/ and its folders).
bool GeneratePictures(const GeneratorContext& context);
/// Every level folder of assets/levels/: authored files copied, pictures painted.
bool GenerateLevels(const GeneratorContext& context);
/// Every sound effect and song.
bool GenerateSounds(const GeneratorContext& context);
