/*
 * Splits UTF-8 text into lines, stored as byte ranges, and measures runs of text through the
 * caller's callback. BreakLines cuts at line feeds and hands each paragraph to BreakParagraph,
 * which appends to the shared vector and turns to LongestFittingPrefix when a first word is too
 * wide. MakeLine measures each finished range. No state is kept between calls.
 */
#include "engine/platform/TextLayout.h"

#include <algorithm>

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
// UTF-8 continuation bytes look like 10xxxxxx. In "é", stored as C3 A9, A9 & C0 gives 80, while C3
// & C0 gives C0 and so starts a character.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t NextCharacter(std::string_view text, size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuationByte(text[at])) ++at;
    return at;
}
}  // namespace

std::vector<TextLine> TextLayout::BreakLines(const std::string& utf8, bool wrap, double maxWidth,
                                             const Measure& measure) {
    std::vector<TextLine> lines;
    size_t begin = 0;
    while (true) {
        size_t feed = utf8.find('\n', begin);
        size_t end = feed == std::string::npos ? utf8.size() : feed;
        // The feed itself belongs to no line: "a\n" gives the ranges [0,1) and [2,2).
        BreakParagraph(utf8, begin, end, wrap, maxWidth, measure, lines);
        if (feed == std::string::npos) break;
        begin = feed + 1;
    }
    return lines;
}

// Counts code points, not bytes: 2 characters of "aéb" end at offset 3. Zero or a negative count
// gives 0.
size_t TextLayout::ByteOffsetOfCharacter(std::string_view utf8, int characters) {
    size_t at = 0;
    for (int i = 0; i < characters && at < utf8.size(); ++i) at = NextCharacter(utf8, at);
    return at;
}

void TextLayout::BreakParagraph(const std::string& utf8, size_t begin, size_t end, bool wrap, double maxWidth,
                                const Measure& measure, std::vector<TextLine>& lines) {
    std::string_view text(utf8);
    size_t lineBegin = begin;
    while (true) {
        if (!wrap || measure(text.substr(lineBegin, end - lineBegin)) <= maxWidth) {
            // Trailing spaces hang, so a paragraph that fits apart from them is one line.
            lines.push_back(MakeLine(utf8, lineBegin, end, measure));
            return;
        }
        size_t lineEnd = lineBegin;
        size_t wordEnd = lineBegin;
        // Take whole words (each with the spaces after it) while the visible part fits.
        while (wordEnd < end) {
            size_t next = wordEnd;
            while (next < end && IsSpace(text[next])) ++next;
            while (next < end && !IsSpace(text[next])) ++next;
            // With 10 pixels a character and a width of 50, "ab cd ef" takes "ab cd" (50), then
            // stops at 80. The line is [0,6), space included, and the next starts at "ef".
            if (measure(text.substr(lineBegin, next - lineBegin)) > maxWidth) break;
            wordEnd = next;
            while (wordEnd < end && IsSpace(text[wordEnd])) ++wordEnd;
            lineEnd = wordEnd;
        }
        if (lineEnd == lineBegin) {
            // Not even the first word fits: break it between characters (at least one per line).
            lineEnd = LongestFittingPrefix(text, lineBegin, end, maxWidth, measure);
            while (lineEnd < end && IsSpace(text[lineEnd])) ++lineEnd;
        }
        lines.push_back(MakeLine(utf8, lineBegin, lineEnd, measure));
        if (lineEnd >= end) return;
        lineBegin = lineEnd;
    }
}

size_t TextLayout::LongestFittingPrefix(std::string_view text, size_t begin, size_t end, double maxWidth,
                                        const Measure& measure) {
    // The first character is taken unmeasured, so BreakParagraph moves on even when the width is
    // narrower than one glyph.
    size_t fitting = NextCharacter(text, begin);
    while (fitting < end) {
        size_t next = NextCharacter(text, fitting);
        if (next > end || IsSpace(text[fitting]) || measure(text.substr(begin, next - begin)) > maxWidth)
            break;
        fitting = next;
    }
    return std::min(fitting, end);
}

TextLine TextLayout::MakeLine(const std::string& utf8, size_t begin, size_t end, const Measure& measure) {
    std::string_view text(utf8);
    size_t visibleEnd = end;
    while (visibleEnd > begin && IsSpace(text[visibleEnd - 1])) --visibleEnd;
    TextLine line;
    line.begin = begin;
    line.end = end;
    line.visibleWidth = visibleEnd > begin ? measure(text.substr(begin, visibleEnd - begin)) : 0.0;
    // Measured again only if spaces were trimmed; a line of spaces alone has a visible width of 0
    // but a full width.
    line.fullWidth = end > visibleEnd ? measure(text.substr(begin, end - begin)) : line.visibleWidth;
    return line;
}
