#include "engine/ScreenshotFile.h"

#include <string>
#include <system_error>

std::filesystem::path ScreenshotFile::NextFreePath(const std::filesystem::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "korvel-%Y-%m-%d-%H%M%S", &local);
    std::error_code error;
    std::filesystem::path path = folder / (std::string(stamp) + ".png");
    for (int suffix = 2; std::filesystem::exists(path, error); ++suffix) {
        path = folder / (std::string(stamp) + "-" + std::to_string(suffix) + ".png");
    }
    return path;
}
