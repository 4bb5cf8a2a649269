#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

/// What identifies one rendered string of a font.
struct TextKey {
    std::string text;
    double wrapWidth = -1.0;  // negative: not wrapped
    int alignment = 0;
    bool antialiased = true;
    bool operator==(const TextKey& other) const = default;
};

/// A rendered string: white glyphs on transparent pixels, coloured when drawn.
struct TextTexture {
    SDL_Texture* texture = nullptr;  // null for text without visible glyphs
    int width = 0;
    int height = 0;
};

/// Rendered strings of one font, least recently used first out, so text that is drawn
/// every frame is rendered once while a stream of changing strings stays bounded.
class TextTextureCache {
public:
    TextTextureCache(size_t maxEntries, size_t maxBytes);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    /// The cached string, now the most recently used; null when absent.
    const TextTexture* Find(const TextKey& key);
    /// Takes ownership of `value`'s texture; evicts the oldest entries beyond the bounds.
    const TextTexture* Insert(const TextKey& key, const TextTexture& value);
    /// Destroys every texture (while their renderer still exists).
    void Clear();
    /// Forgets the textures without destroying them (their renderer is already gone).
    void Abandon();

    size_t GetEntryCount() const { return m_Entries.size(); }
    size_t GetByteCount() const { return m_Bytes; }

private:
    struct KeyHash {
        size_t operator()(const TextKey& key) const;
    };
    struct Entry {
        TextKey key;
        TextTexture value;
    };
    static size_t BytesOf(const TextTexture& value);
    void EvictBeyondBounds();

    size_t m_MaxEntries;
    size_t m_MaxBytes;
    size_t m_Bytes = 0;
    std::list<Entry> m_Entries;  // most recently used first
    std::unordered_map<TextKey, std::list<Entry>::iterator, KeyHash> m_Index;
};
