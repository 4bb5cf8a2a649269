// The main of every test program: the headless environment, then the tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/DriverLeakSuppressions.h"

extern "C" const char* __lsan_default_suppressions() {
    return kDriverLeakSuppressions;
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
