#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/GameEngine.h"
#include "engine/platform/SdlRenderDevice.h"

/// Saves the last painted frame as <name>.png into the folder named by KORVEL_SCREENSHOT_DIR,
/// so a person can look at what a screen test saw; does nothing when it is not set.
inline void SaveScreenshotIfAsked(const std::string& name) {
    const char* folder = std::getenv("KORVEL_SCREENSHOT_DIR");
    if (folder == nullptr || *folder == 0) return;
    std::filesystem::create_directories(folder);
    GameEngine::GetSingleton()->GetRenderDevice()->SaveScreenshot(
        (std::filesystem::path(folder) / (name + ".png")).string());
}
