#pragma once
#include <memory>
#include <vector>

/// An allocator whose resize leaves new bytes as they come from the heap: decoded sound is
/// written over at once, so zeroing megabytes first would only cost time.
template <typename T>
class UninitialisedAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    /// Value-initialisation without arguments becomes default-initialisation.
    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

/// PCM bytes as decoders fill them.
using PcmBytes = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;
