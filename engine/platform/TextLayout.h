#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// One laid-out line: a byte range of the text and its widths in pixels.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;             // one past the last byte, trailing spaces included
    double visibleWidth = 0.0;  // without the trailing spaces, which hang past the box
    double fullWidth = 0.0;     // with them
};

/// Breaks UTF-8 text into lines the way the game's text boxes expect: at line feeds, and
/// (when wrapping) at the last space that keeps a line within the width. A word wider
/// than the whole width is broken between characters.
class TextLayout {
public:
    /// Width in pixels of a run of text.
    using Measure = std::function<double(std::string_view)>;

    /// Empty text still has one (empty) line, as does the text after a final line feed.
    static std::vector<TextLine> BreakLines(const std::string& utf8, bool wrap, double maxWidth,
                                            const Measure& measure);
    /// The byte offset just past the first `characters` UTF-8 characters (clamped to the text).
    static size_t ByteOffsetOfCharacter(std::string_view utf8, int characters);

private:
    static void BreakParagraph(const std::string& utf8, size_t begin, size_t end, bool wrap, double maxWidth,
                               const Measure& measure, std::vector<TextLine>& lines);
    static size_t LongestFittingPrefix(std::string_view text, size_t begin, size_t end, double maxWidth,
                                       const Measure& measure);
    static TextLine MakeLine(const std::string& utf8, size_t begin, size_t end, const Measure& measure);
};
