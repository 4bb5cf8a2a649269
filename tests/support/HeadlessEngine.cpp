#include "support/HeadlessEngine.h"

#include <dlfcn.h>

#include <stdexcept>

#include "engine/platform/SdlRenderDevice.h"

// Mesa's drivers are unloaded at exit, which leaves the leak checker unable to name what
// they keep for the process's life. Holding them loaded lets its suppressions match.
void KeepGraphicsDriversLoaded() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* name : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
}

HeadlessEngine::HeadlessEngine(NotStarted, AbstractGame* game, uint32_t seed) {
    KeepGraphicsDriversLoaded();
    GameEngine::DestroySingleton();
    auto platform = std::make_unique<HeadlessPlatform>();
    m_Platform = platform.get();
    GameEngine::UsePlatform(std::move(platform));
    m_Engine = GameEngine::GetSingleton();
    GameEngine::SeedRandom(seed);
    m_Engine->SetGame(game);
}

HeadlessEngine::HeadlessEngine(AbstractGame* game, uint32_t seed) : HeadlessEngine(NotStarted{}, game, seed) {
    if (!m_Engine->StartUp()) throw std::runtime_error("the headless engine could not start");
    DrainEvents();
}

HeadlessEngine::~HeadlessEngine() {
    try {
        ShutDown();
    } catch (const PlatformExit&) {
    }
    GameEngine::DestroySingleton();
}

int HeadlessEngine::Run() {
    m_ShutDown = true;  // Run shuts down and destroys the engine itself
    int code = m_Engine->Run();
    m_Engine = nullptr;
    return code;
}

int HeadlessEngine::ShutDown() {
    if (m_ShutDown) return 0;
    m_ShutDown = true;
    return m_Engine->ShutDown();
}

void HeadlessEngine::DrainEvents() {
    while (m_Platform->HasPendingEvents()) m_Engine->RunLoopPass();
}

void HeadlessEngine::RunTicks(int count) {
    for (int i = 0; i < count; ++i) {
        DrainEvents();
        // The engine starts one step in the past, so its first pass ticks without the clock moving.
        if (!m_FirstPassPending) m_Platform->AdvanceTime(m_Engine->GetPhysicsTimeStep());
        m_FirstPassPending = false;
        m_Engine->RunLoopPass();
    }
}

void HeadlessEngine::RunFrame(double seconds) {
    DrainEvents();
    m_FirstPassPending = false;
    m_Platform->AdvanceTime(seconds);
    m_Engine->RunLoopPass();
}

uint32_t HeadlessEngine::ReadPixel(int x, int y) const {
    std::vector<uint32_t> pixels;
    SdlRenderDevice* device = m_Engine->GetRenderDevice();
    if (!device || !device->ReadPixels(x, y, 1, 1, pixels) || pixels.empty()) return 0;
    return pixels[0];
}
