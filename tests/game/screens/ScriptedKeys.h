#pragma once
#include <vector>

#include "engine/platform/HeadlessPlatform.h"

/// A key table with exactly these keys down.
inline HeadlessPlatform::KeyTable KeyTableWith(const std::vector<int>& keys) {
    HeadlessPlatform::KeyTable table{};
    for (int key : keys) table[key] = 0x80;
    return table;
}

/// One press of these keys: a tick with them down, then a tick with every key up.
inline void QueuePress(HeadlessPlatform& platform, const std::vector<int>& keys) {
    platform.QueueKeyTable(KeyTableWith(keys));
    platform.QueueKeyTable(KeyTableWith({}));
}
