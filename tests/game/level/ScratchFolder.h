#pragma once
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

/// A fresh temporary folder that is the working directory while the test runs, so the
/// game's relative "Levels/" and "Resources/" paths land in it. Removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// Writes `content` to the relative path, making its folders.
    void Write(const std::string& path, const std::string& content) const;
    /// The file's bytes, or "<missing>".
    std::string Read(const std::string& path) const;
    bool Exists(const std::string& path) const;
    /// The names in a folder, sorted, joined by spaces.
    std::string ListFolder(const std::string& path) const;
    /// A PNG of that size in one colour.
    void WritePng(const std::string& path, int width, int height) const;
    /// A 16-bit mono 44100 Hz WAV of `frames` frames of a quiet square wave.
    void WriteWav(const std::string& path, int frames) const;

    const std::filesystem::path& Root() const { return m_Folder.Path(); }

private:
    void MakeParentFolders(const std::string& path) const;

    TempFolder m_Folder{"korvel-level"};
    std::filesystem::path m_PreviousWorkingFolder;
};
