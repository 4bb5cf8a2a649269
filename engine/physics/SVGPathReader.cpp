/*
 * Turns SVG path text into point lists with a cursor that moves forward through the text. Read
 * resets the state, then loops: a command letter is stored and acted on, and numbers without a
 * letter repeat the stored command if it takes arguments. The move and line handlers read
 * coordinates, update the current point and append it to the current list; a close, or the end of
 * the text, emits that list. Unreadable text is skipped, so each pass of the loop makes progress.
 */
#include "engine/physics/SVGPathReader.h"

#include <charconv>
#include <cstdlib>

SVGPathReader::SVGPathReader(MessageSink sink) : m_Sink(std::move(sink)) {}

bool SVGPathReader::IsCommandLetter(char c) {
    return c != 0 && kCommandLetters.find(c) != std::string_view::npos;
}

bool SVGPathReader::IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool SVGPathReader::CanStartNumber(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

bool SVGPathReader::TakesArguments(char command) {
    switch (command) {
        case 'M':
        case 'm':
        case 'L':
        case 'l':
        case 'H':
        case 'h':
        case 'V':
        case 'v':
            return true;
        default:
            return false;
    }
}

void SVGPathReader::Read(std::string_view pathData, std::vector<PointList>& chains) {
    m_Reported.clear();
    m_Text = pathData;
    m_Position = 0;
    m_Chains = &chains;
    m_Current = m_SubpathStart = Vector2d();
    m_CurrentList.clear();
    m_SubpathClosed = true;
    m_Command = 0;

    for (;;) {
        SkipWhiteSpace();
        if (AtEnd()) break;
        char c = m_Text[m_Position];
        if (IsCommandLetter(c)) {
            ++m_Position;
            // Kept for the pairs that follow without a letter: "M 0 0 10 0 10 10 Z" runs MoveTo
            // three times and gives one list of three points.
            m_Command = c;
        } else if (!TakesArguments(m_Command)) {
            // Numbers after a close, a curve or before any command have nothing to repeat.
            SkipToNextCommand();
            continue;
        }
        ActOn(m_Command);
    }
    // A subpath left open at the end of the text is emitted too, without needing a Z.
    if (!m_SubpathClosed) EmitCurrentList();
    m_Chains = nullptr;
}

void SVGPathReader::SkipWhiteSpace() {
    while (!AtEnd() && IsWhiteSpace(m_Text[m_Position])) ++m_Position;
}

// The end of the number is found by hand first, so numbers may touch: "-1.5.5" is read as -1.5,
// then as 0.5 on the next call.
bool SVGPathReader::ReadNumber(double& value) {
    value = 0.0;
    SkipWhiteSpace();
    size_t start = m_Position, end = m_Position;
    auto isDigit = [this](size_t i) { return i < m_Text.size() && m_Text[i] >= '0' && m_Text[i] <= '9'; };
    if (end < m_Text.size() && (m_Text[end] == '+' || m_Text[end] == '-')) ++end;
    size_t digits = 0;
    while (isDigit(end)) ++end, ++digits;
    if (end < m_Text.size() && m_Text[end] == '.') {
        ++end;
        while (isDigit(end)) ++end, ++digits;
    }
    if (digits == 0) return false;
    if (end < m_Text.size() && (m_Text[end] == 'e' || m_Text[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < m_Text.size() && (m_Text[exponent] == '+' || m_Text[exponent] == '-')) ++exponent;
        // "5e" or "5em" keeps the 'e' out of the number, as SVG does.
        if (isDigit(exponent)) {
            end = exponent;
            while (isDigit(end)) ++end;
        }
    }
    // from_chars accepts a leading minus but no plus, so a plus is stepped over.
    const char* first = m_Text.data() + start + (m_Text[start] == '+' ? 1 : 0);
    const char* last = m_Text.data() + end;
    auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives an infinity and too small a zero; the chain builder refuses the former.
        value = std::strtod(std::string(first, last).c_str(), nullptr);
    }
    m_Position = end;
    return true;
}

// Text that ends early still gives a point: "L 5" yields (5, 0), and ReadCoordinatePair reports
// the missing separator.
bool SVGPathReader::ReadCoordinate(double& value) {
    SkipWhiteSpace();
    if (AtEnd()) {
        value = 0.0;
        return true;
    }
    return ReadNumber(value);
}

bool SVGPathReader::SkipSeparator() {
    while (!AtEnd()) {
        char c = m_Text[m_Position];
        if (IsWhiteSpace(c)) {
            ++m_Position;
            continue;
        }
        // No separator is needed when the next number starts with a sign: "10-5" gives the pair
        // (10, -5).
        if (c == ',') ++m_Position;
        return false;
    }
    return true;
}

bool SVGPathReader::ReadCoordinatePair(Vector2d& pair) {
    if (!ReadCoordinate(pair.x)) return false;
    if (SkipSeparator()) Report("expected comma or whitespace");
    if (!ReadCoordinate(pair.y)) return false;
    SkipSeparator();
    return true;
}

void SVGPathReader::SkipMalformedText() {
    // A command letter stays in place to be acted on next. Otherwise one character goes
    // unconditionally, since a lone "-" looks like the start of a number and would be retried
    // forever.
    if (AtEnd() || IsCommandLetter(m_Text[m_Position])) return;
    ++m_Position;
    while (!AtEnd() && !IsCommandLetter(m_Text[m_Position]) && !CanStartNumber(m_Text[m_Position]))
        ++m_Position;
}

void SVGPathReader::SkipToNextCommand() {
    while (!AtEnd() && !IsCommandLetter(m_Text[m_Position])) ++m_Position;
}

void SVGPathReader::ActOn(char command) {
    switch (command) {
        case 'M':
        case 'm':
            MoveTo(command == 'm');
            break;
        case 'L':
        case 'l':
            LineTo(command == 'l');
            break;
        case 'H':
        case 'h':
            AxisLineTo(&Vector2d::x, command == 'h');
            break;
        case 'V':
        case 'v':
            AxisLineTo(&Vector2d::y, command == 'v');
            break;
        case 'Z':
        case 'z':
            ClosePath();
            break;
        default:
            ReportUnsupported(command);
            break;
    }
}

bool SVGPathReader::ReadPoint(bool relative, Vector2d& point) {
    if (!ReadCoordinatePair(point)) {
        SkipMalformedText();
        return false;
    }
    if (relative) point = point + m_Current;
    return true;
}

void SVGPathReader::MoveTo(bool relative) {
    // A move inside an open subpath draws on: it only starts a new list after a close.
    bool startsSubpath = m_SubpathClosed;
    Vector2d point;
    if (!ReadPoint(relative, point)) return;
    m_Current = point;
    if (startsSubpath) {
        m_SubpathStart = point;
        m_SubpathClosed = false;
    }
    AppendPoint(point);
}

void SVGPathReader::LineTo(bool relative) {
    WarnWhenNoSubpath();
    Vector2d point;
    if (!ReadPoint(relative, point)) return;
    m_Current = point;
    AppendPoint(point);
}

// The member pointer picks the coordinate to change and the other keeps its value: from (15, 10),
// "v 5" gives (15, 15).
void SVGPathReader::AxisLineTo(double Vector2d::*axis, bool relative) {
    WarnWhenNoSubpath();
    double value = 0.0;
    if (!ReadCoordinate(value)) {
        SkipMalformedText();
        return;
    }
    m_Current.*axis = relative ? m_Current.*axis + value : value;
    AppendPoint(m_Current);
}

void SVGPathReader::ClosePath() {
    EmitCurrentList();
    // A relative command after the close counts from the subpath's start: after "m 10 10 h 5 v 5
    // z", "m 1 0" begins at (11, 10).
    m_Current = m_SubpathStart;
    m_SubpathClosed = true;
}

void SVGPathReader::ReportUnsupported(char command) {
    std::string letter(1, command);
    if (command == 'C' || command == 'c') {
        Report(
            letter +
            " Beziers are not supported. Make sure all lines in the .SVG's are straight line segments, not "
            "Bezier curves.");
    } else {
        Report(letter + " is not a supported SVG command");
    }
}

void SVGPathReader::WarnWhenNoSubpath() {
    if (m_SubpathClosed) Report("expected 'M' or 'm' command");
}

void SVGPathReader::AppendPoint(const Vector2d& point) {
    m_CurrentList.push_back(point);
}

void SVGPathReader::EmitCurrentList() {
    // The chain builder needs three points; a "Z" right after another one gives none.
    if (m_CurrentList.size() >= kMinimumChainPoints) m_Chains->push_back(std::move(m_CurrentList));
    // Empties the list whether it was too short or moved from, as a moved-from vector has no
    // specified contents.
    m_CurrentList.clear();
}

void SVGPathReader::Report(const std::string& message) {
    if (m_Reported.insert(message).second && m_Sink) m_Sink(message);
}
