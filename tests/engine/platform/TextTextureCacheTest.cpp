/*
 * Checks the cache's lookup, eviction and byte count by inserting entries that have sizes but no
 * textures. Limits are chosen per test so that either the entry count or the byte total decides
 * what is evicted. Find is part of the behaviour under test, as a hit also makes its entry the
 * most recent.
 */
#include <gtest/gtest.h>

#include "engine/platform/TextTextureCache.h"

namespace {
TextKey Key(const std::string& text, double wrap = -1.0) {
    return {text, wrap, 0, true};
}
// No real textures: the cache's bookkeeping is the same without them.
TextTexture Sized(int width, int height) {
    return {nullptr, width, height};
}

TEST(TextTextureCacheTest, KeysDifferByTextWrapWidthAlignmentAndAntialiasing) {
    // Both limits are far out of reach here, so a null result comes from the key alone.
    TextTextureCache cache(16, 1 << 20);
    cache.Insert(Key("a"), Sized(1, 1));
    EXPECT_NE(cache.Find(Key("a")), nullptr);
    EXPECT_EQ(cache.Find(Key("a", 100)), nullptr);
    EXPECT_EQ(cache.Find(TextKey{"a", -1.0, 1, true}), nullptr);
    EXPECT_EQ(cache.Find(TextKey{"a", -1.0, 0, false}), nullptr);
    EXPECT_EQ(cache.Find(Key("b")), nullptr);
}

TEST(TextTextureCacheTest, TheLeastRecentlyUsedStringGoesFirst) {
    TextTextureCache cache(3, 1 << 20);
    cache.Insert(Key("a"), Sized(1, 1));
    cache.Insert(Key("b"), Sized(1, 1));
    cache.Insert(Key("c"), Sized(1, 1));
    ASSERT_NE(cache.Find(Key("a")), nullptr);  // a is now the most recent; b the oldest
    // A fourth entry exceeds the limit of three, and b goes although a was inserted first.
    cache.Insert(Key("d"), Sized(1, 1));
    EXPECT_EQ(cache.GetEntryCount(), 3u);
    EXPECT_EQ(cache.Find(Key("b")), nullptr);
    EXPECT_NE(cache.Find(Key("a")), nullptr);
    EXPECT_NE(cache.Find(Key("c")), nullptr);
    EXPECT_NE(cache.Find(Key("d")), nullptr);
}

TEST(TextTextureCacheTest, BytesAreBoundedButTheNewestEntryAlwaysStays) {
    TextTextureCache cache(100, 1000);
    cache.Insert(Key("small"), Sized(10, 10));  // 400 bytes
    cache.Insert(Key("medium"), Sized(10, 10));
    EXPECT_EQ(cache.GetByteCount(), 800u);
    // Even with both older entries evicted, 40000 bytes exceed the limit of 1000. The newest stays
    // anyway, so the limit can be exceeded by one large entry.
    cache.Insert(Key("huge"), Sized(100, 100));  // 40000 bytes on its own
    EXPECT_EQ(cache.GetEntryCount(), 1u);
    EXPECT_NE(cache.Find(Key("huge")), nullptr);
    EXPECT_EQ(cache.GetByteCount(), 40000u);
    cache.Clear();
    EXPECT_EQ(cache.GetEntryCount(), 0u);
    EXPECT_EQ(cache.GetByteCount(), 0u);
}

TEST(TextTextureCacheTest, InsertingAnExistingKeyReplacesItsEntry) {
    TextTextureCache cache(4, 1 << 20);
    cache.Insert(Key("a"), Sized(2, 2));
    // The old entry's 16 bytes must be taken off: 3 * 3 * 4 = 36, not 52.
    const TextTexture* replaced = cache.Insert(Key("a"), Sized(3, 3));
    EXPECT_EQ(cache.GetEntryCount(), 1u);
    EXPECT_EQ(replaced->width, 3);
    EXPECT_EQ(cache.GetByteCount(), 36u);
}
}  // namespace
