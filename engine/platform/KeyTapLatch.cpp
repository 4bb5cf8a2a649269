#include "engine/platform/KeyTapLatch.h"

#include <algorithm>

#include "engine/Keys.h"

void KeyTapLatch::SetKey(int virtualKey, bool down) {
    if (virtualKey <= 0 || virtualKey > 255) return;
    KeyChanges& key = m_Keys[virtualKey];
    // Auto-repeat and a release of a key already up change nothing.
    if (key.LastState() == down) return;
    if (key.count == kMaxQueued) {
        // A full queue ends on the opposite state; dropping its last change keeps the
        // alternation and lands on the same final state.
        --key.count;
        return;
    }
    key.queued[key.count++] = down;
}

void KeyTapLatch::Clear() {
    m_Keys.fill(KeyChanges{});
}

void KeyTapLatch::TakeSnapshot(uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i) {
        KeyChanges& key = m_Keys[i];
        if (key.count > 0) {
            key.shownDown = key.queued[0];
            std::copy(key.queued.begin() + 1, key.queued.begin() + key.count, key.queued.begin());
            --key.count;
        }
        keys[i] = key.shownDown ? 0x80 : 0;
    }
    keys[VK_SHIFT] = (keys[VK_LSHIFT] | keys[VK_RSHIFT] | keys[VK_SHIFT]) & 0x80;
    keys[VK_CONTROL] = (keys[VK_LCONTROL] | keys[VK_RCONTROL] | keys[VK_CONTROL]) & 0x80;
    keys[VK_MENU] = (keys[VK_LMENU] | keys[VK_RMENU] | keys[VK_MENU]) & 0x80;
}
