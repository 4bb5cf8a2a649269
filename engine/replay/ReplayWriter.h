#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/replay/ReplayFile.h"

/// Writes the replay format ReplayReader documents, record by record as a run goes (the
/// recorder) or all at once (tools and tests). It tracks the cursor and tick count, so
/// each tick line holds only what changed.
class ReplayWriter {
public:
    /// Writes to `out`, which must outlive the writer.
    explicit ReplayWriter(std::ostream& out) : m_Out(out) {}

    /// The header, the seed, the start level (none when empty) and the stored player files.
    void WriteHeader(uint32_t seed, const std::vector<ReplayStoredFile>& files,
                     const std::string& startLevel = {});
    void WriteStartRead(const ReplayTick& read);
    void WriteFlags(bool musicMuted, bool soundEffectsMuted, bool azertyLayout);
    void WriteEvent(const PlatformEvent& event);
    /// A pass of ticks (or an event); each checkpoint goes after the tick count it names,
    /// so `checkpoints` holds those reached by the end of this pass and not written yet.
    void WritePass(const ReplayPass& pass, const std::vector<ReplayCheckpoint>& checkpoints);
    void WriteEnd(int64_t tick, uint64_t hash);
    /// False once a write to the stream failed.
    bool Good() const { return m_Out.good(); }
    void Flush() { m_Out.flush(); }

    /// A state hash as the format writes it: 16 lowercase hex digits.
    static std::string HashText(uint64_t hash);
    /// The whole replay, as the reader would read it back.
    static void Write(std::ostream& out, const ReplayFile& replay);

private:
    void WriteKeyChanges(const ReplayTick& tick);
    void WriteTick(const ReplayTick& tick);

    std::ostream& m_Out;
    int64_t m_TickCount = 0;
    bool m_CursorKnown = true;
    int m_CursorX = 0, m_CursorY = 0;
};
