#pragma once
#include <string>

/// Plain single-byte text files of the level folders and of "Resources/". Only regular
/// files are read, so a device or a folder in a shared level folder cannot stall a load.
class TextFile {
public:
    /// The largest file read whole; object files are a few hundred kilobytes at most.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    /// The longest first line kept; longer ones are cut there.
    static constexpr size_t kMaxLineBytes = 64u << 10;

    /// The whole file into `text`. False when it is missing, not a regular file, larger
    /// than kMaxFileBytes or cannot be read.
    static bool ReadAll(const std::string& path, std::string& text);
    /// The file's first line, without its line feed and a carriage return before it (files
    /// saved on Windows). False when the file cannot be read.
    static bool ReadFirstLine(const std::string& path, std::string& line);
    /// Whether the file can be opened for reading.
    static bool CanOpen(const std::string& path);
    /// Replaces the file with `content`: written to a temporary file in the same folder,
    /// flushed to disk and renamed over the old one, so a failed or interrupted write leaves
    /// the old file whole. False (and nothing left behind) on any failure.
    static bool Replace(const std::string& path, const std::string& content);

private:
    static bool IsRegularFile(const std::string& path);
    static bool WriteAndSync(const std::string& path, const std::string& content);
    static void SyncFolderOf(const std::string& path);
};
