// The main of every test program: the headless environment, then the tests.
#include <gtest/gtest.h>

#include <cstdlib>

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

int main(int argc, char** argv) {
    // No X server, no sound card, and a small rasteriser pool so parallel test
    // processes do not each start one thread per core. A caller's own choice wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
