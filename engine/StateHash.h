#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/Vector2d.h"

/// A running 64-bit FNV-1a hash of the game's state, fed by the engine and every screen and
/// actor for replays: two runs that end with the same hash ended in the same state.
/// Doubles are hashed by their bit patterns, so any drift at all changes the hash.
class StateHash {
public:
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_Value = (m_Value ^ bytes[i]) * kPrime;
    }
    void Add(int64_t value) { AddBytes(&value, sizeof value); }
    void Add(int value) { Add(int64_t(value)); }
    void Add(bool value) { Add(int64_t(value ? 1 : 0)); }
    void Add(double value) {
        // +0 and -0 compare equal and behave alike; hash them alike.
        if (value == 0.0) value = 0.0;
        AddBytes(&value, sizeof value);
    }
    void Add(const Vector2d& point) {
        Add(point.x);
        Add(point.y);
    }
    void Add(std::string_view text) {
        Add(int64_t(text.size()));
        AddBytes(text.data(), text.size());
    }
    uint64_t Value() const { return m_Value; }

private:
    static constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t m_Value = 1469598103934665603ull;
};
