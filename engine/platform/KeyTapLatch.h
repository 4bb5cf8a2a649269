#pragma once
#include <array>
#include <cstdint>

/// The key table the backends hand out, fed by key and button events. A key that went
/// down since the last snapshot reads down in the next one, and up in the one after, even
/// when its release came before either: a tap shorter than a tick is never lost. Each
/// change of a key is shown for one snapshot, so two taps between two snapshots read down,
/// up, down, up.
class KeyTapLatch {
public:
    /// A key (or mouse button) event; codes outside 1-255 are ignored.
    void SetKey(int virtualKey, bool down);
    /// Forgets every key and every change not yet shown (the window lost the keyboard).
    void Clear();
    /// Writes the next snapshot (0x80 = down) and moves every key one change forward.
    /// Shift, Control and Alt (16-18) are down while either side's key reads down.
    void TakeSnapshot(uint8_t keys[256]);

private:
    // Changes beyond this many per key between two snapshots are dropped (pairs of taps);
    // the queue never grows without bound while nothing takes snapshots.
    static constexpr int kMaxQueued = 8;
    struct KeyChanges {
        bool shownDown = false;  // what the last snapshot showed
        uint8_t count = 0;       // changes waiting to be shown, oldest first
        std::array<bool, kMaxQueued> queued{};
        bool LastState() const { return count > 0 ? queued[count - 1] : shownDown; }
    };
    std::array<KeyChanges, 256> m_Keys{};
};
