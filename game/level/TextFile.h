#pragma once
#include <string>
#include <vector>

#include "engine/RegularFile.h"

/// Plain single-byte text files of the level folders and of "Resources/". Only regular
/// files are read (through RegularFile), so a device or a folder in a shared level folder
/// cannot stall a load.
class TextFile {
public:
    /// The largest file read whole; object files are a few hundred kilobytes at most.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    /// The longest first line kept; longer ones are cut there.
    static constexpr size_t kMaxLineBytes = 64u << 10;

    /// The whole file into `text`. False when it is missing, not a regular file, larger
    /// than `maxBytes` or cannot be read; the reason goes to `problem` when given.
    static bool ReadAll(const std::string& path, std::string& text, size_t maxBytes = kMaxFileBytes,
                        RegularFile::Problem* problem = nullptr);
    /// The file's first line, without its line feed and a carriage return before it (files
    /// saved on Windows). False when the file cannot be read.
    static bool ReadFirstLine(const std::string& path, std::string& line);
    /// The lines of `text` as a line-by-line reader sees them: without their line feeds and a
    /// carriage return before one; a last line without a line feed counts, an empty end does not.
    static std::vector<std::string> SplitLines(const std::string& text);
    /// Whether the file is a regular file that can be opened for reading.
    static bool CanOpen(const std::string& path);
    /// Replaces the file with `content`: written to a temporary file of its own (a unique
    /// name in the same folder), flushed to disk and renamed over the old one, so a failed or
    /// interrupted write, or another copy of the game saving at the same time, leaves a whole
    /// file. Temporaries of the file older than ten minutes, left by a copy of the game that
    /// died while saving, are removed. False (the reason in `reason` when given, nothing left
    /// behind) on any failure.
    static bool Replace(const std::string& path, const std::string& content, std::string* reason = nullptr);

private:
    static void SyncFolderOf(const std::string& path);
};
