/*
 * Plays a recorded run back to the engine in place of live input: events, keys, cursor and free
 * audio buffers come from the ReplayFile. PollEvent closes the previous pass and takes the next,
 * either returning its event or moving the clock on by the recorded number of ticks and returning
 * false. GetKeyboardState then serves and counts one tick per call, and GetCursorPosition answers
 * from that same tick. Mismatches go to Diverge, and Finish compares the end state and reports the
 * outcome.
 */
#include "engine/replay/ReplayPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/GameEngine.h"
#include "engine/platform/AudioOutput.h"
#include "engine/platform/SdlRenderDevice.h"

namespace {
/// Tells the mixer the recorded free-buffer counts, so sounds end on the same tick as in the
/// recorded run; the mixed blocks go to the backend's output when it has room, else nowhere.
class PlaybackAudioOutput : public AudioOutput {
public:
    PlaybackAudioOutput(std::unique_ptr<AudioOutput> inner, ReplayPlayer& player)
        : m_Inner(std::move(inner)), m_Player(player) {}
    int GetFreeBufferCount() override { return m_Player.NextAudioRead(); }
    void SubmitBuffer(const int16_t* frames, int frameCount) override {
        if (m_Inner && m_Inner->GetFreeBufferCount() > 0) m_Inner->SubmitBuffer(frames, frameCount);
    }

private:
    std::unique_ptr<AudioOutput> m_Inner;
    // A plain reference: the player must outlive this output.
    ReplayPlayer& m_Player;
};

// The loop never counts more than a quarter second per pass.
constexpr double kLongestPassSeconds = 0.25;
}  // namespace

ReplayPlayer::ReplayPlayer(std::unique_ptr<Platform> inner, ReplayFile replay, Options options)
    : PlatformDecorator(std::move(inner)), m_Replay(std::move(replay)), m_Options(options) {}

ReplayPlayer::~ReplayPlayer() = default;

std::unique_ptr<AudioOutput> ReplayPlayer::CreateAudioOutput() {
    std::unique_ptr<AudioOutput> inner;
    // Without forwarding, inner stays null and mixed blocks are dropped, but the recorded counts
    // are still served.
    if (m_Options.forwardAudio) inner = m_Inner->CreateAudioOutput();
    return std::make_unique<PlaybackAudioOutput>(std::move(inner), *this);
}

// A negative value means no mismatch yet. Reports may come out of order: 120 followed by 60 leaves
// 60.
void ReplayPlayer::Diverge(int64_t tick) {
    if (m_FirstDivergence < 0 || tick < m_FirstDivergence) m_FirstDivergence = tick;
}

void ReplayPlayer::CheckFlags(bool musicMuted, bool soundEffectsMuted, bool azertyLayout) {
    if (musicMuted != m_Replay.musicMuted || soundEffectsMuted != m_Replay.soundEffectsMuted ||
        azertyLayout != m_Replay.azertyLayout)
        Diverge(0);
}

void ReplayPlayer::DrainBackendEvents() {
    // The backend's own input is not the game's now; only closing the window counts, and the
    // viewer's full-screen and screenshot keys, which the engine handles outside the game.
    PlatformEvent event;
    while (m_Inner->PollEvent(event)) {
        if (event.type == PlatformEventType::Close) {
            m_UserClosed = true;
            m_Stopping = true;
        }
        if (IsViewerEvent(event)) m_ViewerEvents.push_back(event);
    }
}

bool ReplayPlayer::PollEvent(PlatformEvent& event) {
    // From the first poll on, GetKeyboardState reads from the passes instead of the start reads.
    m_InLoop = true;
    DrainBackendEvents();
    CloseCurrentPass();
    // Viewer events use up no recorded pass; once stopping, they are held back so that Quit comes
    // next.
    if (!m_ViewerEvents.empty() && !m_Stopping) {
        event = m_ViewerEvents.front();
        m_ViewerEvents.pop_front();
        return true;
    }
    // A recording that runs out without a Quit event still ends the run, through the Quit made
    // below.
    if (!m_Stopping && m_NextPass >= m_Replay.passes.size()) m_Stopping = true;
    if (m_Stopping) {
        if (m_QuitSent) return false;
        m_QuitSent = true;
        event = {PlatformEventType::Quit, 0};
        return true;
    }
    std::size_t index = m_NextPass++;
    const ReplayPass& pass = m_Replay.passes[index];
    if (!pass.isEvent) {
        OpenTickPass(index);
        return false;
    }
    // Each recorded Quit uses up one PostQuit of this run; Finish reports those left over.
    if (pass.event.type == PlatformEventType::Quit) {
        // The recorded run ended here because its game asked to: so must this one.
        if (m_PostedQuitTicks.empty()) {
            Diverge(m_TickCount);
        } else {
            m_PostedQuitTicks.pop_front();
        }
        m_QuitSent = true;
    }
    event = pass.event;
    return true;
}

void ReplayPlayer::WaitEvent() {
    // The engine sleeps where the recorded one ran a pass: it cannot follow the recording.
    Diverge(m_TickCount);
    m_Stopping = true;
}

// The request is not passed on, because the Quit event must come where the recording has it. The
// tick is kept so an unmatched request is reported at the moment it was made.
void ReplayPlayer::PostQuit(int) {
    m_PostedQuitTicks.push_back(m_TickCount);
}

// Finds passes that used fewer ticks or audio reads than recorded; reads beyond the recorded ones
// are reported as they happen.
void ReplayPlayer::CloseCurrentPass() {
    if (m_CurrentPass && m_TicksServed != m_CurrentPass->ticks.size()) Diverge(m_TickCount);
    if (m_CurrentPass && m_AudioServed != m_CurrentPass->audioFreeBuffers.size()) Diverge(m_TickCount);
    m_CurrentPass = nullptr;
}

void ReplayPlayer::OpenTickPass(std::size_t index) {
    m_CurrentPass = &m_Replay.passes[index];
    m_TicksServed = m_AudioServed = 0;
    AdvanceClock(static_cast<int>(m_CurrentPass->ticks.size()));
    if (m_Options.realTime) WaitUntilDue();
}

void ReplayPlayer::AdvanceClock(int ticks) {
    // Aim the engine's accumulator at the middle of the step after the last wanted tick, so
    // rounding can never add or drop one. The engine starts one step in the past.
    const double step = m_Options.tickSeconds;
    // From a remainder of half a step, 2 ticks want 2.5 - 0.5 = 2 steps. The accumulator reaches
    // 2.5, two steps come off and half is left again.
    double wanted = (ticks + 0.5) * step - m_Remainder;
    double advance = m_FirstTickPass ? wanted - step : wanted;
    if (advance < 0) advance = 0;
    int64_t counts = std::llround(advance * kCountsPerSecond);
    m_Now += counts;
    // Worked out from the rounded counts rather than the wanted time, so m_Remainder includes the
    // rounding and the next pass corrects it.
    double elapsed = static_cast<double>(counts) / kCountsPerSecond + (m_FirstTickPass ? step : 0.0);
    m_FirstTickPass = false;
    double accumulator = m_Remainder + std::min(elapsed, kLongestPassSeconds);
    while (accumulator >= step) accumulator -= step;
    m_Remainder = accumulator;
}

// Sleeps only for the time the replay is ahead: due at 2.0 s with 1.9 s gone, it waits 0.1 s. When
// late it does not sleep, so it can catch up. Real time comes from the backend, as m_Now is the
// replay's own clock.
void ReplayPlayer::WaitUntilDue() {
    int64_t frequency = m_Inner->GetCounterFrequency();
    if (frequency <= 0) return;
    if (m_RealStart == 0) m_RealStart = m_Inner->GetCounter();
    double dueSeconds = static_cast<double>(m_Now) / kCountsPerSecond;
    double realSeconds = static_cast<double>(m_Inner->GetCounter() - m_RealStart) / frequency;
    if (dueSeconds > realSeconds)
        std::this_thread::sleep_for(std::chrono::duration<double>(dueSeconds - realSeconds));
}

// Changes build on the table left by earlier reads, so each read must be applied once and in
// order.
void ReplayPlayer::ApplyKeyChanges(const ReplayTick& read) {
    for (const ReplayKeyChange& change : read.keyChanges) m_Keys[change.key] = change.value;
}

void ReplayPlayer::GetKeyboardState(uint8_t keys[256]) {
    if (!m_InLoop) {
        if (m_StartReadsServed < m_Replay.startReads.size()) {
            ApplyKeyChanges(m_Replay.startReads[m_StartReadsServed++]);
        } else {
            Diverge(0);
        }
    } else {
        // Checked before the next tick is served: at a count of 60, sixty ticks have begun and the
        // read for the 61st is under way.
        if (m_TickCount > 0 && m_TickCount % ReplayFile::kCheckpointInterval == 0)
            CheckCheckpoint(m_TickCount);
        // Cleared first, so after a tick too many GetCursorPosition fails instead of repeating an
        // old position.
        m_CurrentTick = nullptr;
        if (m_CurrentPass && m_TicksServed < m_CurrentPass->ticks.size()) {
            m_CurrentTick = &m_CurrentPass->ticks[m_TicksServed++];
            ApplyKeyChanges(*m_CurrentTick);
        } else {
            Diverge(m_TickCount);  // more ticks than the recorded run had here
        }
        ++m_TickCount;
    }
    for (int i = 0; i < 256; ++i) keys[i] = m_Keys[i];
}

bool ReplayPlayer::GetCursorPosition(int& x, int& y) {
    // On failure x and y are left untouched.
    if (!m_CurrentTick || !m_CurrentTick->cursorKnown) return false;
    x = m_CurrentTick->cursorX;
    y = m_CurrentTick->cursorY;
    return true;
}

int ReplayPlayer::NextAudioRead() {
    if (m_CurrentPass && m_AudioServed < m_CurrentPass->audioFreeBuffers.size())
        return m_CurrentPass->audioFreeBuffers[m_AudioServed++];
    Diverge(m_TickCount);
    // Beyond the recorded reads the mixer is told that no buffer is free.
    return 0;
}

void ReplayPlayer::CheckCheckpoint(int64_t tick) {
    const std::vector<ReplayCheckpoint>& checkpoints = m_Replay.checkpoints;
    // Relies on checkpoints in ascending tick order. A tick without a checkpoint is not a
    // mismatch.
    while (m_NextCheckpoint < checkpoints.size() && checkpoints[m_NextCheckpoint].tick < tick)
        ++m_NextCheckpoint;
    if (m_NextCheckpoint >= checkpoints.size() || checkpoints[m_NextCheckpoint].tick != tick) return;
    if (GameEngine::GetSingleton()->ComputeStateHash() != checkpoints[m_NextCheckpoint].hash) Diverge(tick);
    ++m_NextCheckpoint;
}

ReplayPlayer::Outcome ReplayPlayer::Finish(uint64_t hash) {
    CloseCurrentPass();
    Outcome outcome;
    // A run closed by the user is cut short, so leftover passes and the end state are not
    // compared; mismatches found earlier still count.
    outcome.complete = !m_UserClosed;
    if (!m_PostedQuitTicks.empty()) Diverge(m_PostedQuitTicks.front());
    if (outcome.complete && m_NextPass < m_Replay.passes.size()) Diverge(m_TickCount);
    if (outcome.complete && (m_TickCount != m_Replay.endTick || hash != m_Replay.endHash))
        Diverge(m_TickCount);
    outcome.matches = m_FirstDivergence < 0;
    // 0 also stands for a mismatch at tick 0, so read `matches` first.
    outcome.differsAtTick = outcome.matches ? 0 : m_FirstDivergence;
    return outcome;
}

std::unique_ptr<SdlRenderDevice> ReplayPlayer::CreateRenderDevice(int backBufferWidth, int backBufferHeight,
                                                                  bool vsync, std::string& error) {
    if (m_Options.smallBackBuffer) {
        // Integer division can give 0 for a tiny size, so at least one pixel is kept.
        backBufferWidth = std::max(1, backBufferWidth / kSmallBackBufferDivisor);
        backBufferHeight = std::max(1, backBufferHeight / kSmallBackBufferDivisor);
    }
    return m_Inner->CreateRenderDevice(backBufferWidth, backBufferHeight, vsync, error);
}

void ReplayPlayer::Exit(int code) {
    m_Inner->Exit(code);
    std::abort();  // a platform's Exit never returns
}
