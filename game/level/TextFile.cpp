#include "game/level/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

namespace {
constexpr int64_t kAnySize = std::numeric_limits<int64_t>::max();
// Temporary files are the file's name, this and six random characters.
constexpr const char* kTemporaryInfix = ".tmp-";
// No save takes this long: a temporary this old was left by a copy of the game that died.
constexpr auto kStaleTemporaryAge = std::chrono::minutes(10);

/// The permissions a replaced file keeps: the old file's, or what a new file would get.
mode_t PermissionsFor(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

/// Writes `content` to the open descriptor and flushes it to disk; closes it either way.
/// On failure errno tells why.
bool WriteAndSync(int descriptor, const std::string& content) {
    size_t written = 0;
    int error = 0;
    while (written < content.size() && error == 0) {
        ssize_t got = write(descriptor, content.data() + written, content.size() - written);
        if (got > 0) {
            written += static_cast<size_t>(got);
        } else if (got == 0 || errno != EINTR) {
            error = got == 0 ? ENOSPC : errno;
        }
    }
    // The rename must not reach the disk before the bytes it publishes.
    if (error == 0 && fsync(descriptor) != 0) error = errno;
    if (close(descriptor) != 0 && error == 0) error = errno;
    errno = error;
    return error == 0;
}

void SetReason(std::string* reason, int error) {
    if (reason != nullptr) *reason = std::strerror(error != 0 ? error : EIO);
}

/// Removes the temporaries of `path` that a copy of the game killed while saving left behind.
void RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = target.filename().string() + kTemporaryInfix;
    const auto staleBefore = fs::file_time_type::clock::now() - kStaleTemporaryAge;
    std::error_code error;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored) && it->last_write_time(ignored) < staleBefore)
            fs::remove(it->path(), ignored);
    }
}
}  // namespace

bool TextFile::ReadAll(const std::string& path, std::string& text, size_t maxBytes,
                       RegularFile::Problem* problem) {
    return RegularFile::ReadAll(path, static_cast<int64_t>(maxBytes), text, problem);
}

bool TextFile::ReadFirstLine(const std::string& path, std::string& line) {
    std::FILE* file = RegularFile::Open(path, kAnySize);
    if (file == nullptr) return false;
    std::string result;
    int c = 0;
    while (result.size() < kMaxLineBytes && (c = std::fgetc(file)) != EOF && c != '\n') {
        result += static_cast<char>(c);
    }
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) return false;
    if (!result.empty() && result.back() == '\r') result.pop_back();
    line = std::move(result);
    return true;
}

std::vector<std::string> TextFile::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(from, end - from));
        if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
        from = end + 1;
    }
    return lines;
}

bool TextFile::CanOpen(const std::string& path) {
    std::FILE* file = RegularFile::Open(path, kAnySize);
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

void TextFile::SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const char* folderName = folder.empty() ? "." : folder.c_str();
    int descriptor = open(folderName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

bool TextFile::Replace(const std::string& path, const std::string& content, std::string* reason) {
    // A name of its own: two copies of the game saving at once never write into one file,
    // and a link planted under a guessed name is never written through.
    std::string temporary = path + kTemporaryInfix + "XXXXXX";
    errno = 0;
    int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        SetReason(reason, errno);
        return false;
    }
    if (fchmod(descriptor, PermissionsFor(path)) != 0) {
        SetReason(reason, errno);
        close(descriptor);
        unlink(temporary.c_str());
        return false;
    }
    if (!WriteAndSync(descriptor, content)) {
        SetReason(reason, errno);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        SetReason(reason, errno);
        unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    RemoveStaleTemporaries(path);
    return true;
}
