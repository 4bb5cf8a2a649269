#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

/// One byte of the 256-byte key table that changed since the previous read.
struct ReplayKeyChange {
    uint8_t key = 0;
    uint8_t value = 0;
    bool operator==(const ReplayKeyChange&) const = default;
};

/// What one read of the key table (and the cursor read after it) returned.
struct ReplayTick {
    std::vector<ReplayKeyChange> keyChanges;
    /// False when the cursor could not be read; the position then is the last one.
    bool cursorKnown = true;
    int cursorX = 0, cursorY = 0;  // back-buffer pixels
    bool operator==(const ReplayTick&) const = default;
};

/// One pass of the loop: either one event it handled, or the ticks it ran before its paint
/// and the mixer's reads of the free output buffers after it.
struct ReplayPass {
    bool isEvent = false;
    PlatformEvent event;
    std::vector<ReplayTick> ticks;
    std::vector<int> audioFreeBuffers;
    bool operator==(const ReplayPass& other) const {
        return isEvent == other.isEvent && event.type == other.event.type &&
               event.value == other.event.value && ticks == other.ticks &&
               audioFreeBuffers == other.audioFreeBuffers;
    }
};

/// The state hash after `tick` ticks.
struct ReplayCheckpoint {
    int64_t tick = 0;
    uint64_t hash = 0;
    bool operator==(const ReplayCheckpoint&) const = default;
};

/// A player file as the recorded run found it at its start (`present` false: it did not exist).
struct ReplayStoredFile {
    std::string path;  // relative to the runtime folder, '/'-separated
    bool present = false;
    std::string content;
    bool operator==(const ReplayStoredFile&) const = default;
};

/// A whole recorded run, as ReplayReader reads it and ReplayWriter writes it.
struct ReplayFile {
    static constexpr int kFormatVersion = 1;
    /// The longest pass the loop runs: a quarter second of catch-up is 15 ticks.
    static constexpr int kMaxTicksPerPass = 15;
    static constexpr int kCheckpointInterval = 60;

    uint32_t seed = 0;
    /// The level folder the run started straight into (`--level`); empty: the main menu.
    std::string startLevel;
    std::vector<ReplayStoredFile> files;
    bool musicMuted = false, soundEffectsMuted = false, azertyLayout = false;
    /// The key-table reads made while the engine started, before the loop.
    std::vector<ReplayTick> startReads;
    std::vector<ReplayPass> passes;
    std::vector<ReplayCheckpoint> checkpoints;
    int64_t endTick = 0;
    uint64_t endHash = 0;

    bool operator==(const ReplayFile&) const = default;
};
