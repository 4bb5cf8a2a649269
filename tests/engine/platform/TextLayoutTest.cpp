/*
 * Checks how text is broken into lines and how character positions map to byte offsets, using a
 * made-up measure of ten pixels per character so that expected widths can be worked out by hand.
 * LinesOf turns the byte ranges from BreakLines back into strings for comparison.
 */
#include <gtest/gtest.h>

#include "engine/platform/TextLayout.h"

namespace {
// Every character (not byte) is ten pixels wide.
double TenPerCharacter(std::string_view text) {
    double width = 0;
    // UTF-8 continuation bytes (10xxxxxx) add nothing, so the two bytes of é count as 10, not 20.
    for (char c : text) width += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 10;
    return width;
}

std::vector<std::string> LinesOf(const std::string& text, bool wrap, double width) {
    std::vector<std::string> result;
    for (const TextLine& line : TextLayout::BreakLines(text, wrap, width, TenPerCharacter)) {
        // The range is in bytes and excludes its end. A line feed belongs to neither line, but
        // spaces at a break stay with the line before.
        result.push_back(text.substr(line.begin, line.end - line.begin));
    }
    return result;
}

TEST(TextLayoutTest, BreaksAtSpacesLineFeedsAndInsideWordsTooLongForTheWidth) {
    struct Case {
        std::string text;
        bool wrap;
        double width;
        std::vector<std::string> lines;
    };
    std::vector<Case> cases = {
        {"hello world", true, 1000, {"hello world"}},
        {"hello world", true, 80, {"hello ", "world"}},
        {"hello world", true, 110, {"hello world"}},
        {"hello world", false, 10, {"hello world"}},
        {"a b c d", true, 35, {"a b ", "c d"}},
        {"abcdefgh", true, 30, {"abc", "def", "gh"}},
        {"one\ntwo", true, 1000, {"one", "two"}},
        {"one\ntwo", false, 1000, {"one", "two"}},
        {"end\n", true, 1000, {"end", ""}},
        {"", true, 1000, {""}},
        {"x", true, 0, {"x"}},
        {"fits   ", true, 40, {"fits   "}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", true, 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinesOf(c.text, c.wrap, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
    }
}

TEST(TextLayoutTest, TrailingSpacesHangOutsideTheVisibleWidth) {
    // Both spaces stay on the first line: 40 pixels in full, 20 visible, so it fits in 30.
    std::vector<TextLine> lines = TextLayout::BreakLines("ab  cd", true, 30, TenPerCharacter);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].visibleWidth, 20);
    EXPECT_EQ(lines[0].fullWidth, 40);
    EXPECT_EQ(lines[1].visibleWidth, 20);
    EXPECT_EQ(lines[1].fullWidth, 20);
}

TEST(TextLayoutTest, CharacterOffsetsStepOverWholeUtf8Sequences) {
    std::string text = "a\xC3\xA9\xE2\x82\xAC!";  // a, é (2 bytes), € (3 bytes), !
    struct Case {
        int characters;
        size_t bytes;
    };
    // Character 3 starts at byte 1 + 2 + 3 = 6. Counts past the end give the text's length, 7, and
    // negative ones give 0.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{3, 6}, Case{4, 7}, Case{9, 7}, Case{-2, 0}}) {
        EXPECT_EQ(TextLayout::ByteOffsetOfCharacter(text, c.characters), c.bytes) << c.characters;
    }
}
}  // namespace
