/*
 * Keeps text textures in a list ordered by use, with a hash map from key to list node. Find and
 * Insert move their entry to the front, so eviction takes from the back. Splicing leaves list
 * iterators valid, so the map needs no update when the order changes. List, map and byte total
 * must change together.
 */
#include "engine/platform/TextTextureCache.h"

#include <SDL.h>

#include <functional>

TextTextureCache::TextTextureCache(size_t maxEntries, size_t maxBytes)
    : m_MaxEntries(maxEntries < 1 ? 1 : maxEntries), m_MaxBytes(maxBytes) {}

TextTextureCache::~TextTextureCache() {
    Clear();
}

size_t TextTextureCache::KeyHash::operator()(const TextKey& key) const {
    size_t hash = std::hash<std::string>()(key.text);
    hash ^= std::hash<double>()(key.wrapWidth) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    // Alignment and flag share one number without clashing: alignment 1 gives 3 when antialiased,
    // else 2.
    hash ^= static_cast<size_t>(key.alignment * 2 + (key.antialiased ? 1 : 0)) * 0x100000001b3ULL;
    return hash;
}

// Counts four bytes a pixel, so 200 by 20 is 16,000 bytes.
size_t TextTextureCache::BytesOf(const TextTexture& value) {
    return static_cast<size_t>(value.width) * static_cast<size_t>(value.height) * 4;
}

const TextTexture* TextTextureCache::Find(const TextKey& key) {
    auto found = m_Index.find(key);
    if (found == m_Index.end()) return nullptr;
    m_Entries.splice(m_Entries.begin(), m_Entries, found->second);
    return &found->second->value;
}

const TextTexture* TextTextureCache::Insert(const TextKey& key, const TextTexture& value) {
    auto found = m_Index.find(key);
    if (found != m_Index.end()) {
        m_Bytes -= BytesOf(found->second->value);
        // Inserting the same texture again must not destroy the handle about to be stored.
        if (found->second->value.texture && found->second->value.texture != value.texture) {
            SDL_DestroyTexture(found->second->value.texture);
        }
        found->second->value = value;
        m_Entries.splice(m_Entries.begin(), m_Entries, found->second);
    } else {
        m_Entries.push_front({key, value});
        m_Index.emplace(key, m_Entries.begin());
    }
    m_Bytes += BytesOf(value);
    EvictBeyondBounds();
    // The newest entry is never evicted, even when it alone exceeds the byte bound.
    return &m_Entries.front().value;
}

void TextTextureCache::EvictBeyondBounds() {
    while (m_Entries.size() > 1 && (m_Entries.size() > m_MaxEntries || m_Bytes > m_MaxBytes)) {
        // This refers into the last node, so its texture, size and key are dealt with before
        // pop_back frees it.
        Entry& oldest = m_Entries.back();
        if (oldest.value.texture) SDL_DestroyTexture(oldest.value.texture);
        m_Bytes -= BytesOf(oldest.value);
        m_Index.erase(oldest.key);
        m_Entries.pop_back();
    }
}

void TextTextureCache::Clear() {
    for (Entry& entry : m_Entries) {
        if (entry.value.texture) SDL_DestroyTexture(entry.value.texture);
    }
    Abandon();
}

void TextTextureCache::Abandon() {
    m_Entries.clear();
    m_Index.clear();
    m_Bytes = 0;
}
