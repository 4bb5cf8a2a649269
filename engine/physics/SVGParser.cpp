/*
 * Pulls the outline of the first path element out of an SVG file by text search, without an XML
 * parser. LoadGeometry reads the file, joins its lines and passes the text to ParseGeometryText,
 * which finds the path data and hands it to an SVGPathReader that appends the point lists. The
 * pieces found on the way are views into the joined text, so that text has to outlive the parse.
 * Messages, the reader's included, go out through Show.
 */
#include "engine/physics/SVGParser.h"

#include "engine/GameEngine.h"
#include "engine/RegularFile.h"
#include "engine/platform/Platform.h"

namespace {
// Outlines are a few hundred kilobytes; a larger file is not one.
constexpr int64_t kMaxFileBytes = int64_t{64} << 20;
}  // namespace

SVGParser::SVGParser(MessageSink sink) : m_Sink(std::move(sink)) {}

SVGParser::~SVGParser() = default;

bool SVGParser::LoadGeometry(const String& filePath, std::vector<SVGPathReader::PointList>& chains) {
    std::string path = filePath.ToUtf8();
    std::string text;
    if (!ReadJoinedLines(path, text)) {
        Show("Failed to load geometry from file " + path);
        return false;
    }
    return ParseGeometryText(text, path, chains);
}

bool SVGParser::ParseGeometryText(std::string_view text, const std::string& filePath,
                                  std::vector<SVGPathReader::PointList>& chains) {
    std::string_view transform = FindTransformValue(text);
    std::string_view pathData;
    if (!FindPathData(text, pathData)) {
        Show("Malformed geometry information in file " + filePath);
        return false;
    }
    // Checked only once path data was found, so a malformed file gives one message. An unknown
    // transform is reported, but the points are still read.
    CheckTransform(transform);
    SVGPathReader reader([this](const std::string& message) { Show(message); });
    reader.Read(pathData, chains);
    return true;
}

bool SVGParser::ReadJoinedLines(const std::string& path, std::string& text) {
    std::string bytes;
    if (!RegularFile::ReadAll(path, kMaxFileBytes, bytes)) return false;
    size_t lineStart = 0;
    while (lineStart < bytes.size()) {
        size_t lineEnd = bytes.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = bytes.size();
        // Files written on Windows end their lines in CR LF; neither character is kept.
        size_t length = lineEnd - lineStart;
        if (length > 0 && bytes[lineEnd - 1] == '\r') --length;
        text.append(bytes, lineStart, length);
        // Steps past the line feed; after a last line without one it lands at size + 1, which also
        // ends the loop. "ab\r\ncd" gives "abcd".
        lineStart = lineEnd + 1;
    }
    return true;
}

// The order of the list decides, not the place in the text: an earlier spelling wins even when a
// later one occurs sooner. matchLength is set only on a match.
size_t SVGParser::FindFirstOf(std::string_view text, std::initializer_list<std::string_view> spellings,
                              size_t from, size_t& matchLength) {
    for (std::string_view spelling : spellings) {
        size_t found = text.find(spelling, from);
        if (found != std::string_view::npos) {
            matchLength = spelling.size();
            return found;
        }
    }
    return std::string_view::npos;
}

std::string_view SVGParser::QuotedValue(std::string_view text, size_t from) {
    size_t open = text.find('"', from);
    if (open == std::string_view::npos) return {};
    size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) close = text.size();
    return text.substr(open + 1, close - open - 1);
}

std::string_view SVGParser::FindTransformValue(std::string_view text) {
    size_t length = 0;
    size_t found = FindFirstOf(text, {"transform=", "transform =", "TRANSFORM=", "TRANSFORM ="}, 0, length);
    if (found == std::string_view::npos) return {};
    return QuotedValue(text, found + length);
}

// The space before the d keeps attributes such as id= from matching. Without a path element the
// search starts at the end of the text and so fails.
bool SVGParser::FindPathData(std::string_view text, std::string_view& pathData) {
    size_t element = text.find("<path");
    size_t from = element == std::string_view::npos ? text.size() : element;
    size_t length = 0;
    size_t found = FindFirstOf(text, {" d=", " d =", " D=", " D ="}, from, length);
    if (found == std::string_view::npos) return false;
    pathData = QuotedValue(text, found + length);
    return true;
}

void SVGParser::CheckTransform(std::string_view value) {
    // matrix(...), rotate(...), scale(...) and translate(...) are known forms; none is applied.
    if (!value.empty() && std::string_view("mrst").find(value.front()) == std::string_view::npos) {
        Show("unsupported transform attribute");
    }
}

void SVGParser::Show(const std::string& message) {
    if (m_Sink) {
        m_Sink(message);
        return;
    }
    GameEngine* engine = GameEngine::GetSingleton();
    engine->GetPlatform().ShowMessageBox(engine->GetTitle().ToUtf8(), message, MessageBoxIcon::Warning);
}
