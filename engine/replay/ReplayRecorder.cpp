#include "engine/replay/ReplayRecorder.h"

#include <cstdlib>

#include "engine/GameEngine.h"
#include "engine/platform/AudioOutput.h"
#include "engine/platform/SdlRenderDevice.h"

namespace {
/// Hands the mixer the backend's free-buffer count and writes it down: how fast the sound
/// device plays decides when a sound has finished, which the game can see.
class RecordingAudioOutput : public AudioOutput {
public:
    RecordingAudioOutput(std::unique_ptr<AudioOutput> inner, ReplayRecorder& recorder)
        : m_Inner(std::move(inner)), m_Recorder(recorder) {}
    int GetFreeBufferCount() override {
        int free = m_Inner ? m_Inner->GetFreeBufferCount() : kBufferCount;
        if (free < 0) free = 0;
        if (free > kBufferCount) free = kBufferCount;
        m_Recorder.RecordAudioRead(free);
        return free;
    }
    void SubmitBuffer(const int16_t* frames, int frameCount) override {
        if (m_Inner) m_Inner->SubmitBuffer(frames, frameCount);
    }

private:
    std::unique_ptr<AudioOutput> m_Inner;
    ReplayRecorder& m_Recorder;
};
}  // namespace

ReplayRecorder::ReplayRecorder(std::unique_ptr<Platform> inner, std::unique_ptr<std::ostream> out,
                               uint32_t seed, const std::vector<ReplayStoredFile>& files,
                               const std::string& startLevel)
    : PlatformDecorator(std::move(inner)), m_Out(std::move(out)), m_Writer(*m_Out) {
    m_Writer.WriteHeader(seed, files, startLevel);
    m_Writer.Flush();
}

ReplayRecorder::~ReplayRecorder() {
    ClosePass();
    m_Writer.Flush();
}

void ReplayRecorder::RecordFlags(bool musicMuted, bool soundEffectsMuted, bool azertyLayout) {
    m_Writer.WriteFlags(musicMuted, soundEffectsMuted, azertyLayout);
}

void ReplayRecorder::Finish(uint64_t hash) {
    if (m_Finished) return;
    ClosePass();
    m_Writer.WriteEnd(m_TickCount, hash);
    m_Finished = true;
}

std::unique_ptr<AudioOutput> ReplayRecorder::CreateAudioOutput() {
    return std::make_unique<RecordingAudioOutput>(m_Inner->CreateAudioOutput(), *this);
}

void ReplayRecorder::RecordAudioRead(int freeBuffers) {
    if (m_PassOpen) m_Pass.audioFreeBuffers.push_back(freeBuffers);
}

bool ReplayRecorder::PollEvent(PlatformEvent& event) {
    ClosePass();
    m_InLoop = true;
    if (m_Inner->PollEvent(event)) {
        // Full screen and screenshots change nothing in the game: they are not recorded.
        if (!m_Finished && !IsViewerEvent(event)) m_Writer.WriteEvent(event);
        return true;
    }
    // No event: the loop either waits (asleep) or runs a pass; WaitEvent tells which.
    m_PassOpen = true;
    m_Pass = ReplayPass{};
    m_PassCheckpoints.clear();
    return false;
}

void ReplayRecorder::WaitEvent() {
    // Waiting changes nothing in the game: only what it wakes up to is recorded.
    m_PassOpen = false;
    m_Inner->WaitEvent();
}

void ReplayRecorder::ClosePass() {
    if (!m_PassOpen) return;
    m_PassOpen = false;
    if (m_Finished) return;
    m_Writer.WritePass(m_Pass, m_PassCheckpoints);
    // A crash loses at most the last second.
    if (!m_PassCheckpoints.empty()) m_Writer.Flush();
}

ReplayTick ReplayRecorder::KeyChangesSinceLastRead(const uint8_t keys[256]) {
    ReplayTick read;
    for (int key = 0; key < 256; ++key) {
        if (keys[key] == m_LastKeys[key]) continue;
        read.keyChanges.push_back({static_cast<uint8_t>(key), keys[key]});
        m_LastKeys[key] = keys[key];
    }
    return read;
}

void ReplayRecorder::GetKeyboardState(uint8_t keys[256]) {
    if (!m_InLoop) {
        m_Inner->GetKeyboardState(keys);
        if (!m_Finished) m_Writer.WriteStartRead(KeyChangesSinceLastRead(keys));
        return;
    }
    // The tick begins here: the state the previous ticks (and paints) left is complete.
    if (m_TickCount > 0 && m_TickCount % ReplayFile::kCheckpointInterval == 0)
        m_PassCheckpoints.push_back({m_TickCount, GameEngine::GetSingleton()->ComputeStateHash()});
    m_Inner->GetKeyboardState(keys);
    if (!m_PassOpen) {
        // Only the loop's passes read keys; should anything else, keep it as a pass of its own.
        m_PassOpen = true;
        m_Pass = ReplayPass{};
    }
    ReplayTick tick = KeyChangesSinceLastRead(keys);
    // Until the cursor is read in this tick, it stands where the last read left it.
    tick.cursorKnown = m_LastCursor.cursorKnown;
    tick.cursorX = m_LastCursor.cursorX;
    tick.cursorY = m_LastCursor.cursorY;
    m_Pass.ticks.push_back(std::move(tick));
    ++m_TickCount;
}

bool ReplayRecorder::GetCursorPosition(int& x, int& y) {
    bool known = m_Inner->GetCursorPosition(x, y);
    if (m_PassOpen && !m_Pass.ticks.empty()) {
        ReplayTick& tick = m_Pass.ticks.back();
        tick.cursorKnown = known;
        if (known) {
            tick.cursorX = x;
            tick.cursorY = y;
        }
        m_LastCursor = tick;
    }
    return known;
}

void ReplayRecorder::Exit(int code) {
    ClosePass();
    m_Writer.Flush();
    m_Inner->Exit(code);
    std::abort();  // a platform's Exit never returns
}

std::unique_ptr<SdlRenderDevice> ReplayRecorder::CreateRenderDevice(int backBufferWidth, int backBufferHeight,
                                                                    bool vsync, std::string& error) {
    return m_Inner->CreateRenderDevice(backBufferWidth, backBufferHeight, vsync, error);
}
