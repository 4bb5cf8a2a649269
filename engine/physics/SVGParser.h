#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/String.h"
#include "engine/Vector2d.h"
#include "engine/physics/SVGPathReader.h"

/// Reads a level's collision outline: the first path element of an SVG file, found by
/// plain text search, as lists of pixel points (one per subpath). Keeps no state between
/// calls. Messages go to warning boxes captioned with the window title.
class SVGParser {
public:
    using MessageSink = SVGPathReader::MessageSink;

    /// Messages go to the engine's warning boxes, or to `sink` when one is given.
    explicit SVGParser(MessageSink sink = {});
    virtual ~SVGParser();

    /// Appends the point lists of `filePath` to `chains`. True when the file was read and
    /// its path data parsed; false after "Failed to load geometry from file ..." or
    /// "Malformed geometry information in file ...". A transform is reported but not applied.
    bool LoadGeometry(const String& filePath, std::vector<SVGPathReader::PointList>& chains);
    /// The steps after reading: `text` is the file's lines joined, `filePath` names it in messages.
    bool ParseGeometryText(std::string_view text, const std::string& filePath,
                           std::vector<SVGPathReader::PointList>& chains);

private:
    static bool ReadJoinedLines(const std::string& path, std::string& text);
    static size_t FindFirstOf(std::string_view text, std::initializer_list<std::string_view> spellings,
                              size_t from, size_t& matchLength);
    /// The text between the first two double quotes from `from`; cut off at the end of the
    /// text when the closing quote is missing, empty when there is no quote at all.
    static std::string_view QuotedValue(std::string_view text, size_t from);
    static std::string_view FindTransformValue(std::string_view text);
    static bool FindPathData(std::string_view text, std::string_view& pathData);
    void CheckTransform(std::string_view value);
    void Show(const std::string& message);

    MessageSink m_Sink;
};
