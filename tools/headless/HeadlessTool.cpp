#include "HeadlessTool.h"

#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

// Allocations that Mesa's GL and EGL drivers and fontconfig keep for the life of the
// process; the leak checker reads this list when the program ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libEGL.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n"
           "leak:libgallium\n"
           "leak:libdbus\n"
           "leak:libX11\n"
           "leak:libfontconfig.so\n";
}

void HeadlessTool::Prepare() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    for (const char* name : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}
