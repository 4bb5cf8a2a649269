#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/replay/PlatformDecorator.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayWriter.h"

/// A Platform that passes every call to the backend it wraps and writes down everything
/// from outside that reaches the game: the events the loop takes, each pass's ticks, each
/// tick's key table and cursor, and the audio output's free buffers, with the state hash
/// every 60 ticks. The backend never knows it is being recorded.
class ReplayRecorder : public PlatformDecorator {
public:
    /// Writes the header (seed, the player files the run starts from, the level it starts
    /// straight into when not empty) to `out` at once.
    ReplayRecorder(std::unique_ptr<Platform> inner, std::unique_ptr<std::ostream> out, uint32_t seed,
                   const std::vector<ReplayStoredFile>& files, const std::string& startLevel = {});
    /// Writes what is still held back, so even a run that never finished leaves its records.
    ~ReplayRecorder() override;

    /// The game's option flags once the engine has started (before the loop).
    void RecordFlags(bool musicMuted, bool soundEffectsMuted, bool azertyLayout);
    /// After the loop: the end line with the tick count and `hash`; flushes the file.
    void Finish(uint64_t hash);
    /// False once writing the file failed.
    bool Good() const { return m_Writer.Good(); }
    /// Ticks recorded so far.
    int64_t GetTickCount() const { return m_TickCount; }
    /// Called by the recording audio output for each read of the free buffers.
    void RecordAudioRead(int freeBuffers);

    std::unique_ptr<SdlRenderDevice> CreateRenderDevice(int backBufferWidth, int backBufferHeight, bool vsync,
                                                        std::string& error) override;
    std::unique_ptr<AudioOutput> CreateAudioOutput() override;

    bool PollEvent(PlatformEvent& event) override;
    void WaitEvent() override;

    void GetKeyboardState(uint8_t keys[256]) override;
    bool GetCursorPosition(int& x, int& y) override;

    [[noreturn]] void Exit(int code) override;

private:
    /// Writes the pass in progress, unless the loop waited instead of running it.
    void ClosePass();
    ReplayTick KeyChangesSinceLastRead(const uint8_t keys[256]);

    std::unique_ptr<std::ostream> m_Out;
    ReplayWriter m_Writer;
    bool m_InLoop = false;
    bool m_PassOpen = false;
    ReplayPass m_Pass;
    std::vector<ReplayCheckpoint> m_PassCheckpoints;
    uint8_t m_LastKeys[256] = {};
    ReplayTick m_LastCursor;  // only its cursor fields are used
    int64_t m_TickCount = 0;
    bool m_Finished = false;
};
