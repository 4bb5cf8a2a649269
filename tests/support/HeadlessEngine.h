#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/platform/HeadlessPlatform.h"

/// Runs the real engine headless for a test: offscreen GL rendering, a virtual clock,
/// scripted input. The engine is started up (window, device, world, the game's Start)
/// when the fixture is made and shut down and destroyed with it.
class HeadlessEngine {
public:
    /// `game` may be null (an engine without a game); the engine owns it.
    explicit HeadlessEngine(AbstractGame* game = nullptr, uint32_t seed = 1);
    /// Only installs the platform and makes the engine; StartUp is the test's to call.
    struct NotStarted {};
    HeadlessEngine(NotStarted, AbstractGame* game = nullptr, uint32_t seed = 1);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    GameEngine& Engine() const { return *m_Engine; }
    HeadlessPlatform& Platform() const { return *m_Platform; }

    /// Runs `count` loop passes of one fixed step each: every pass runs one tick, paints
    /// one frame and updates the mixer. Waiting events are handled first.
    void RunTicks(int count);
    /// Advances the clock by `seconds` and runs one loop pass (ticks, one paint).
    void RunFrame(double seconds);
    /// Handles every waiting event.
    void DrainEvents();

    /// The back buffer's pixel as 0xAARRGGBB (from the last painted frame).
    uint32_t ReadPixel(int x, int y) const;
    const std::string& Log() const { return m_Platform->GetOutput(); }
    const std::vector<HeadlessPlatform::MessageBoxRecord>& MessageBoxes() const {
        return m_Platform->GetMessageBoxes();
    }
    /// Shuts the engine down now (the game's End, the physics world); the fixture's
    /// destructor then only destroys it. Returns the quit code.
    int ShutDown();
    /// The engine's whole Run (start-up, loop, shut-down, destruction). Returns the quit code.
    int Run();

private:
    HeadlessPlatform* m_Platform = nullptr;
    GameEngine* m_Engine = nullptr;
    bool m_ShutDown = false;
    bool m_FirstPassPending = true;
};

/// Keeps Mesa's drivers loaded to the end of the process, so the leak checker's
/// suppressions can name what they hold (for tests that open a window themselves).
void KeepGraphicsDriversLoaded();

/// Channel helpers for 0xAARRGGBB pixels.
inline int RedOf(uint32_t argb) { return (argb >> 16) & 0xFF; }
inline int GreenOf(uint32_t argb) { return (argb >> 8) & 0xFF; }
inline int BlueOf(uint32_t argb) { return argb & 0xFF; }
