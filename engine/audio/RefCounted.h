#pragma once
#include <atomic>

/// Shared ownership for sample data and streams: whoever keeps a pointer holds one
/// reference, and the last Release deletes the object.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    /// Takes one more reference.
    void AddRef() { m_References.fetch_add(1, std::memory_order_relaxed); }
    /// Drops one reference; the object is deleted when none is left.
    void Release();
    int GetReferenceCount() const { return m_References.load(std::memory_order_relaxed); }

protected:
    virtual ~RefCounted() = default;

private:
    std::atomic<int> m_References{1};
};
