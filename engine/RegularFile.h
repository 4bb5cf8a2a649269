#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

/// The one way the game opens a file it reads: regular files only, within a size limit, so
/// a FIFO, a device or a folder under a file's name (in a shared level folder, or as
/// "Resources/settings.txt") never blocks the game, floods it or swallows its memory.
class RegularFile {
public:
    /// Why a file was not opened.
    enum class Problem { None, Missing, NotRegular, TooLarge, Unreadable };

    /// Opens `path` for binary reading when it is a regular file of at most `maxBytes`; null
    /// otherwise, with the reason in `problem` when given. Never waits on a FIFO. The caller
    /// closes the file.
    static std::FILE* Open(const std::string& path, int64_t maxBytes, Problem* problem = nullptr);
    /// The whole file into `bytes` (left as it was on failure); false with the reason in
    /// `problem` when it cannot be opened (as Open) or read.
    static bool ReadAll(const std::string& path, int64_t maxBytes, std::string& bytes,
                        Problem* problem = nullptr);
    /// A few words for console lines: "missing", "not a regular file", "too large", "unreadable".
    static const char* Describe(Problem problem);
};
