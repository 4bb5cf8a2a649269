#pragma once

/// What every tool that runs the game headless needs before the engine starts: the
/// offscreen video driver, the dummy audio driver, a small rasteriser pool (a caller's own
/// settings win), and Mesa's drivers held loaded to the end of the process, so that the
/// leak checker of a sanitizer build can name what they keep.
class HeadlessTool {
public:
    static void Prepare();
};
