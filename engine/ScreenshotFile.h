#pragma once
#include <ctime>
#include <filesystem>

/// Names the screenshots the engine saves: "korvel-YYYY-MM-DD-HHMMSS.png" in local time,
/// with "-2", "-3" and so on when that name is taken (two within one second).
class ScreenshotFile {
public:
    /// The first name for `when` that no file in `folder` has yet.
    static std::filesystem::path NextFreePath(const std::filesystem::path& folder, std::time_t when);
};
