/*
 * Readies a process to run the engine without display or sound, and hands the leak checker its
 * suppression list.
 */
#include "HeadlessTool.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "engine/platform/DriverLeakSuppressions.h"

extern "C" const char* __lsan_default_suppressions() {
    return kDriverLeakSuppressions;
}

void HeadlessTool::Prepare() {
    // The last argument, 0, leaves a value already set in the environment alone.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    // The result is ignored, so a library that cannot be loaded is passed over.
    for (const char* name : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

bool HeadlessTool::EnterGameFolder(const char* tool, const std::filesystem::path& gameDir) {
    std::error_code failure;
    std::filesystem::current_path(gameDir, failure);
    if (failure) std::fprintf(stderr, "%s: no game folder %s\n", tool, gameDir.string().c_str());
    return !failure;
}
