#pragma once
#include <filesystem>

/// What every tool that runs the game headless needs before the engine starts: the
/// offscreen video driver, the dummy audio driver, a small rasteriser pool (a caller's own
/// settings win), and Mesa's drivers held loaded to the end of the process, so that the
/// leak checker of a sanitizer build can name what they keep.
class HeadlessTool {
public:
    static void Prepare();
    /// Makes `gameDir` the current folder, where the game finds Resources/ and Levels/; false,
    /// having printed "TOOL: no game folder DIR", when it cannot be entered.
    static bool EnterGameFolder(const char* tool, const std::filesystem::path& gameDir);
};
