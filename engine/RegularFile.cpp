/*
 * Opens a path first and judges it afterwards, through the descriptor, so that the checks and the
 * later reads concern the same file. Open turns an accepted descriptor into a stdio stream;
 * ReadAll builds on it and collects the content in a local string. Both pass the reason for a
 * failure through an optional pointer.
 */
#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
void Report(RegularFile::Problem* problem, RegularFile::Problem value) {
    if (problem != nullptr) *problem = value;
}
}  // namespace

std::FILE* RegularFile::Open(const std::string& path, int64_t maxBytes, Problem* problem) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        // ENOTDIR means that a part of the path before the last is not a folder, so the file
        // cannot exist there either.
        Report(problem, errno == ENOENT || errno == ENOTDIR ? Problem::Missing : Problem::Unreadable);
        return nullptr;
    }
    // The checks look at what was opened, so nothing can be swapped in between.
    struct stat status {};
    Problem found = Problem::None;
    if (fstat(descriptor, &status) != 0) {
        found = Problem::Unreadable;
    } else if (!S_ISREG(status.st_mode)) {
        found = Problem::NotRegular;
    } else if (status.st_size > maxBytes) {
        found = Problem::TooLarge;
    } else {
        int flags = fcntl(descriptor, F_GETFL);
        // Non-blocking mode was needed for the open alone; the stream handed to the caller reads
        // in the ordinary blocking way.
        if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) found = Problem::Unreadable;
    }
    std::FILE* file = found == Problem::None ? fdopen(descriptor, "rb") : nullptr;
    if (file == nullptr) {
        // fdopen takes over the descriptor only when it succeeds. After a failed check or a failed
        // fdopen it still belongs to this function and would leak.
        close(descriptor);
        if (found == Problem::None) found = Problem::Unreadable;
    }
    Report(problem, found);
    return file;
}

bool RegularFile::ReadAll(const std::string& path, int64_t maxBytes, std::string& bytes, Problem* problem) {
    std::FILE* file = Open(path, maxBytes, problem);
    if (file == nullptr) return false;
    std::string result;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file);
        result.append(buffer, got);
        // A file that grows while it is read is held to the same limit.
        if (static_cast<int64_t>(result.size()) > maxBytes) {
            Report(problem, Problem::TooLarge);
            ok = false;
            break;
        }
        // A short read means the end of the file or an error, and ferror tells which. A file of
        // exactly 65536 bytes takes a second pass that reads 0.
        if (got < sizeof buffer) {
            ok = !std::ferror(file);
            if (!ok) Report(problem, Problem::Unreadable);
            break;
        }
    }
    std::fclose(file);
    if (ok) bytes = std::move(result);
    return ok;
}

const char* RegularFile::Describe(Problem problem) {
    switch (problem) {
        case Problem::None:
            return "readable";
        case Problem::Missing:
            return "missing";
        case Problem::NotRegular:
            return "not a regular file";
        case Problem::TooLarge:
            return "too large";
        case Problem::Unreadable:
            return "unreadable";
    }
    return "unreadable";
}
