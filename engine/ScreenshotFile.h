#pragma once
#include <ctime>
#include <filesystem>

/// Names the screenshots the engine saves: "korvel-YYYY-MM-DD-HHMMSS.png" in local time,
/// with "-2", "-3" and so on when that name is taken (two within one second).
class ScreenshotFile {
public:
    /// Creates an empty file under the first name for `when` that `folder` has free and
    /// returns its path. The name is taken in one step, so two copies of the game saving in
    /// the same second get two names. Empty when no file can be made there.
    static std::filesystem::path ClaimFreePath(const std::filesystem::path& folder, std::time_t when);
};
