/*
 * Turns a replay into lines of text, each opening with a word or letter that names its record. The
 * recorder calls the Write methods one at a time as a run goes on, while the static Write drives
 * them over a finished ReplayFile in the same order: header, start reads, flags, passes, end.
 * WritePass hands its ticks to WriteTick, which advances the tick count and the remembered cursor.
 * Both carry over from pass to pass, so one writer must see the whole run in order.
 */
#include "engine/replay/ReplayWriter.h"

#include <cstdio>
#include <string>

namespace {
const char* EventName(PlatformEventType type) {
    switch (type) {
        case PlatformEventType::Quit:
            return "quit";
        case PlatformEventType::Close:
            return "close";
        case PlatformEventType::Activate:
            return "activate";
        case PlatformEventType::Deactivate:
            return "deactivate";
        case PlatformEventType::EnterSizeMove:
            return "sizemove-begin";
        case PlatformEventType::ExitSizeMove:
            return "sizemove-end";
        case PlatformEventType::Paint:
            return "paint";
        case PlatformEventType::Character:
            return "char";
        case PlatformEventType::Wheel:
            return "wheel";
        case PlatformEventType::ToggleFullScreen:
        case PlatformEventType::SaveScreenshot:
            // The viewer's keys are never recorded (the recorder leaves them out); a repaint
            // is the harmless stand-in should one ever get here.
            break;
    }
    return "paint";
}

bool EventHasValue(PlatformEventType type) {
    return type == PlatformEventType::Quit || type == PlatformEventType::Character ||
           type == PlatformEventType::Wheel;
}

const char kHexDigits[] = "0123456789abcdef";

// Spaces and line breaks separate the fields and records, so a path must not contain them raw.
// Control bytes, the space, 0x7F and '%' itself become '%' and two hex digits: "My Level" gives
// "My%20Level" and "50%" gives "50%25". Bytes from 0x80 up pass through unchanged, so UTF-8 names
// stay as they are.
std::string EncodePath(const std::string& path) {
    std::string encoded;
    for (char c : path) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == '%' || byte == 0x7F) {
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 15];
        } else {
            encoded += c;
        }
    }
    return encoded;
}
}  // namespace

std::string ReplayWriter::HashText(uint64_t hash) {
    // Sixteen digits and the terminating zero; a hash of 255 gives "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void ReplayWriter::WriteHeader(uint32_t seed, const std::vector<ReplayStoredFile>& files,
                               const std::string& startLevel) {
    m_Out << "korvel-replay " << ReplayFile::kFormatVersion << "\nseed " << seed << '\n';
    if (!startLevel.empty()) m_Out << "level " << EncodePath(startLevel) << '\n';
    for (const ReplayStoredFile& file : files) {
        if (!file.present) {
            m_Out << "nofile " << EncodePath(file.path) << '\n';
            continue;
        }
        // The size counts content bytes, so the hex line below has twice as many digits. An empty
        // file that is present still gets its size 0 and an empty line, which keeps it apart from
        // a "nofile" entry.
        m_Out << "file " << EncodePath(file.path) << ' ' << file.content.size() << '\n';
        std::string hex;
        hex.reserve(file.content.size() * 2);
        for (char c : file.content) {
            hex += kHexDigits[static_cast<unsigned char>(c) >> 4];
            hex += kHexDigits[static_cast<unsigned char>(c) & 15];
        }
        m_Out << hex << '\n';
    }
}

// Uses the key part of the tick only: neither the tick count nor the remembered cursor moves, so
// checkpoint positions count from the first "t" line.
void ReplayWriter::WriteStartRead(const ReplayTick& read) {
    m_Out << "start";
    WriteKeyChanges(read);
    m_Out << '\n';
}

void ReplayWriter::WriteFlags(bool musicMuted, bool soundEffectsMuted, bool azertyLayout) {
    m_Out << "flags " << int(musicMuted) << ' ' << int(soundEffectsMuted) << ' ' << int(azertyLayout) << '\n';
}

void ReplayWriter::WriteEvent(const PlatformEvent& event) {
    m_Out << "e " << EventName(event.type);
    if (EventHasValue(event.type)) m_Out << ' ' << event.value;
    m_Out << '\n';
}

void ReplayWriter::WritePass(const ReplayPass& pass, const std::vector<ReplayCheckpoint>& checkpoints) {
    if (pass.isEvent) {
        WriteEvent(pass.event);
        return;
    }
    m_Out << "p " << pass.ticks.size() << '\n';
    // A hash follows the tick it was taken after (the recorder takes it as the next one begins).
    std::size_t next = 0;
    auto writeCheckpointsReached = [&] {
        for (; next < checkpoints.size() && checkpoints[next].tick <= m_TickCount; ++next)
            m_Out << "h " << checkpoints[next].tick << ' ' << HashText(checkpoints[next].hash) << '\n';
    };
    // Needed before the first tick too: the recorder takes hash 60 as the 61st tick begins, so it
    // arrives with a pass that starts when m_TickCount is already 60 or less. At exactly 60 it
    // goes out here, ahead of that pass's first "t" line.
    writeCheckpointsReached();
    for (const ReplayTick& tick : pass.ticks) {
        WriteTick(tick);
        writeCheckpointsReached();
    }
    for (int free : pass.audioFreeBuffers) m_Out << "a " << free << '\n';
}

void ReplayWriter::WriteTick(const ReplayTick& tick) {
    m_Out << 't';
    WriteKeyChanges(tick);
    // Coordinates count only while the cursor is known. After 10,20 an unchanged tick writes
    // nothing, a lost cursor writes " @-", and a return to 10,20 writes " @10,20" again because
    // the known flag differs.
    if (tick.cursorKnown != m_CursorKnown ||
        (tick.cursorKnown && (tick.cursorX != m_CursorX || tick.cursorY != m_CursorY))) {
        if (tick.cursorKnown) {
            m_Out << " @" << tick.cursorX << ',' << tick.cursorY;
        } else {
            m_Out << " @-";
        }
    }
    m_CursorKnown = tick.cursorKnown;
    if (tick.cursorKnown) {
        m_CursorX = tick.cursorX;
        m_CursorY = tick.cursorY;
    }
    m_Out << '\n';
    ++m_TickCount;
}

void ReplayWriter::WriteKeyChanges(const ReplayTick& tick) {
    for (const ReplayKeyChange& change : tick.keyChanges)
        m_Out << ' ' << int(change.key) << '=' << int(change.value);
}

void ReplayWriter::WriteEnd(int64_t tick, uint64_t hash) {
    m_Out << "end " << tick << ' ' << HashText(hash) << '\n';
    m_Out.flush();
}

void ReplayWriter::Write(std::ostream& out, const ReplayFile& replay) {
    ReplayWriter writer(out);
    writer.WriteHeader(replay.seed, replay.files, replay.startLevel);
    for (const ReplayTick& read : replay.startReads) writer.WriteStartRead(read);
    writer.WriteFlags(replay.musicMuted, replay.soundEffectsMuted, replay.azertyLayout);
    std::size_t next = 0;
    int64_t ticks = 0;
    for (const ReplayPass& pass : replay.passes) {
        // Adds this pass first, so a checkpoint goes to the pass whose ticks reach it: with passes
        // of 50 and 20 ticks, checkpoint 60 goes to the second, since 50 < 60 <= 70.
        ticks += static_cast<int64_t>(pass.ticks.size());
        std::vector<ReplayCheckpoint> during;
        for (; next < replay.checkpoints.size() && replay.checkpoints[next].tick <= ticks; ++next)
            during.push_back(replay.checkpoints[next]);
        writer.WritePass(pass, during);
    }
    writer.WriteEnd(replay.endTick, replay.endHash);
}
