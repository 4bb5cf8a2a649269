/*
 * Claims a screenshot name by trying to create each candidate in turn, so that finding a free name
 * and taking it are one operation.
 */
#include "engine/ScreenshotFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {
// Far more shots than anyone takes in a second; beyond it the folder is not writable.
constexpr int kMostSuffixes = 1000;
}  // namespace

std::filesystem::path ScreenshotFile::ClaimFreePath(const std::filesystem::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "korvel-%Y-%m-%d-%H%M%S", &local);
    for (int suffix = 1; suffix <= kMostSuffixes; ++suffix) {
        std::string name = std::string(stamp) + (suffix == 1 ? "" : "-" + std::to_string(suffix)) + ".png";
        std::filesystem::path path = folder / name;
        // O_EXCL makes open fail with EEXIST when the name is there already, even if another
        // process made it a moment ago.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        // Only a taken name is worth another suffix; other errors end the search at once.
        if (errno != EEXIST) return {};
    }
    return {};
}
