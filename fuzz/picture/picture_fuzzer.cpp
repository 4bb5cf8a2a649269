// Feeds arbitrary bytes to Bitmap loading as a shared level's ground.png or texture would
// reach it: the real engine, headless (offscreen GL), loads the file into a texture as a
// Bitmap has its device do.
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/GameEngine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PictureDecoder.h"
#include "engine/platform/SdlRenderDevice.h"
#include "fuzz/FuzzScratchFile.h"

// Mesa and fontconfig keep what they allocate for the process's life.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libglapi.so\nleak:libLLVM\nleak:libgallium\n"
           "leak:libfontconfig.so\n";
}

namespace {
constexpr const char* kScratchPrefix = "korvel-picture-fuzz";

GameEngine* StartedEngine() {
    static GameEngine* engine = [] {
        // Mesa's drivers stay loaded to the end, so the leak checker can name what they keep.
        for (const char* name : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LP_NUM_THREADS", "1", 0);
        GameEngine::UsePlatform(std::make_unique<HeadlessPlatform>());
        GameEngine* started = GameEngine::GetSingleton();
        started->SetGame(nullptr);
        if (!started->StartUp()) abort();
        return started;
    }();
    return engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SdlRenderDevice* device = StartedEngine()->GetRenderDevice();
    if (!fuzz::WriteScratch(kScratchPrefix, data, size)) return 0;
    int width = 0, height = 0;
    bool plausible = PictureDecoder::HasPlausiblePngHeader(
        std::string(reinterpret_cast<const char*>(data), size), width, height);
    // What a Bitmap does with its file, without the fatal box a failed load ends in.
    int loadedWidth = 0, loadedHeight = 0;
    SDL_Texture* texture = device->LoadTexture(fuzz::ScratchPath(kScratchPrefix), loadedWidth, loadedHeight);
    if (texture == nullptr) return 0;
    // A loaded picture has the size its header gave, within the limits.
    if (!plausible || loadedWidth != width || loadedHeight != height) abort();
    device->DestroyTexture(texture);
    return 0;
}
