#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/replay/PlatformDecorator.h"
#include "engine/replay/ReplayFile.h"

/// A Platform that feeds the engine a recorded run instead of the backend's input: the
/// recorded events, a clock that runs exactly the recorded ticks per pass, each tick's key
/// table and cursor, and the audio output's free buffers. Drawing, files and the console
/// go to the backend it wraps; it compares the state hash with the recorded ones as it goes.
class ReplayPlayer : public PlatformDecorator {
public:
    /// How many times smaller each way the small back buffer is.
    static constexpr int kSmallBackBufferDivisor = 16;
    struct Options {
        /// Keeps the recorded pace (for watching in a window); otherwise as fast as it runs.
        bool realTime = false;
        /// Plays the mixed sound on the backend's output; otherwise mixes into nothing.
        bool forwardAudio = false;
        /// Draws into a back buffer kSmallBackBufferDivisor times smaller each way. The game's
        /// state never reads the picture, so the run is the same; headless it runs several times as fast.
        bool smallBackBuffer = false;
        /// The engine's fixed tick, in seconds.
        double tickSeconds = static_cast<double>(1.0f / 60.0f);
    };
    /// How a finished playback compares with the recording.
    struct Outcome {
        bool matches = false;
        /// The first tick at which the run was seen to differ (when it does not match).
        int64_t differsAtTick = 0;
        /// False when playback stopped before the recording's end (the window was closed).
        bool complete = true;
    };

    ReplayPlayer(std::unique_ptr<Platform> inner, ReplayFile replay, Options options);
    ~ReplayPlayer() override;

    /// After start-up: the game's option flags must be the recorded ones.
    void CheckFlags(bool musicMuted, bool soundEffectsMuted, bool azertyLayout);
    /// After the loop: compares the final tick count and `hash` with the recording's end.
    Outcome Finish(uint64_t hash);
    int64_t GetTickCount() const { return m_TickCount; }
    /// The playback output's read of the free buffers: the recorded count.
    int NextAudioRead();

    std::unique_ptr<SdlRenderDevice> CreateRenderDevice(int backBufferWidth, int backBufferHeight, bool vsync,
                                                        std::string& error) override;
    std::unique_ptr<AudioOutput> CreateAudioOutput() override;

    bool PollEvent(PlatformEvent& event) override;
    void WaitEvent() override;
    /// The game's own quit is checked against the recording's, not passed on.
    void PostQuit(int code) override;

    void GetKeyboardState(uint8_t keys[256]) override;
    bool GetCursorPosition(int& x, int& y) override;
    // The viewer's own mouse is neither caught nor moved by a replay.
    void SetCursorClipped(bool) override {}
    void WarpCursor(int, int) override {}

    [[noreturn]] void Exit(int code) override;

    static constexpr int64_t kCountsPerSecond = 1000000000;
    int64_t GetCounter() override { return m_Now; }
    int64_t GetCounterFrequency() override { return kCountsPerSecond; }
    uint32_t GetTickCountMs() override { return m_Replay.seed; }

private:
    void Diverge(int64_t tick);
    void DrainBackendEvents();
    void CloseCurrentPass();
    void OpenTickPass(std::size_t index);
    void AdvanceClock(int ticks);
    void WaitUntilDue();
    void CheckCheckpoint(int64_t tick);
    void ApplyKeyChanges(const ReplayTick& read);

    ReplayFile m_Replay;
    Options m_Options;

    bool m_InLoop = false;
    std::size_t m_StartReadsServed = 0;
    std::size_t m_NextPass = 0;
    const ReplayPass* m_CurrentPass = nullptr;  // the tick pass in progress
    std::size_t m_TicksServed = 0, m_AudioServed = 0;
    const ReplayTick* m_CurrentTick = nullptr;
    uint8_t m_Keys[256] = {};
    int64_t m_TickCount = 0;
    std::size_t m_NextCheckpoint = 0;
    std::deque<int64_t> m_PostedQuitTicks;

    bool m_Stopping = false, m_QuitSent = false, m_UserClosed = false;
    // F11 and F12 of whoever watches the playback in a window, handed on between passes.
    std::deque<PlatformEvent> m_ViewerEvents;
    int64_t m_FirstDivergence = -1;

    // The virtual clock and the engine's carried remainder as the player expects it.
    int64_t m_Now = 0;
    double m_Remainder = 0.0;
    bool m_FirstTickPass = true;
    int64_t m_RealStart = 0;
};
