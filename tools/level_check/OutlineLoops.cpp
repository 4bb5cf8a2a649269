/*
 * Turns an SVG outline into point lists in two steps: one function cuts the raw path string out of
 * the file's text, the other walks that string with a pen position and a current command letter.
 * The two share no state, so a caller passes the extracted string from the first to the second.
 * Reading stops at the first thing it can't take, and the points gathered so far are still
 * returned.
 */
#include "OutlineLoops.h"

#include <cctype>
#include <cstdlib>

namespace {
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// On success `pos` moves just past the number. A sign is accepted only at the front, so "10-5"
// reads as 10 and then -5 with no separator between them.
bool ReadNumber(std::string_view d, size_t& pos, double& value) {
    while (pos < d.size() && (IsSpace(d[pos]) || d[pos] == ',')) ++pos;
    if (pos >= d.size()) return false;
    std::string number;
    size_t end = pos;
    if (end < d.size() && (d[end] == '-' || d[end] == '+')) ++end;
    while (end < d.size() && (std::isdigit(static_cast<unsigned char>(d[end])) || d[end] == '.' ||
                              d[end] == 'e' || d[end] == 'E'))
        ++end;
    if (end == pos) return false;
    number.assign(d.substr(pos, end - pos));
    char* stop = nullptr;
    value = std::strtod(number.c_str(), &stop);
    if (stop == number.c_str()) return false;
    // Advances by what strtod used, not by what was scanned: "1.5.5" is scanned whole, but only
    // "1.5" is taken and ".5" is left for the next call.
    pos += size_t(stop - number.c_str());
    return true;
}
}  // namespace

std::vector<OutlineLoops::Loop> OutlineLoops::Read(std::string_view d) {
    std::vector<Loop> loops;
    Loop current;
    Vector2d pen, start;
    bool open = false;
    char command = 0;
    size_t pos = 0;
    while (true) {
        while (pos < d.size() && (IsSpace(d[pos]) || d[pos] == ',')) ++pos;
        if (pos >= d.size()) break;
        // Without a new letter the last command stays in force, so further numbers repeat it.
        if (std::isalpha(static_cast<unsigned char>(d[pos]))) command = d[pos++];
        bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        char upper = char(std::toupper(static_cast<unsigned char>(command)));
        if (upper == 'Z') {
            current.closed = true;
            loops.push_back(current);
            current = Loop();
            // A closed loop puts the pen back on its first point, from which a following relative
            // command counts. "M10,10 l5,0 0,5z" gives (10,10), (15,10), (15,15) and leaves the
            // pen at (10,10).
            pen = start;
            open = false;
            // Clearing the letter makes bare numbers after Z end the reading instead of repeating
            // a command.
            command = 0;
            continue;
        }
        double a = 0, b = 0;
        if (upper == 'M' || upper == 'L') {
            if (!ReadNumber(d, pos, a) || !ReadNumber(d, pos, b)) break;
            pen = relative ? Vector2d(pen.x + a, pen.y + b) : Vector2d(a, b);
            // Only the first move of a subpath sets the point that Z returns to; a later M just
            // adds a point.
            if (upper == 'M' && !open) start = pen;
            open = true;
            current.pointsPx.push_back(pen);
        } else if (upper == 'H' || upper == 'V') {
            if (!ReadNumber(d, pos, a)) break;
            if (upper == 'H') pen.x = relative ? pen.x + a : a;
            if (upper == 'V') pen.y = relative ? pen.y + a : a;
            open = true;
            current.pointsPx.push_back(pen);
        } else {
            break;
        }
    }
    if (open) loops.push_back(current);
    return loops;
}

// On false both outputs are left untouched. The space before the d in each spelling keeps "id="
// from matching.
bool OutlineLoops::FindPathData(const std::string& text, std::string& pathData, int& line) {
    size_t element = text.find("<path");
    if (element == std::string::npos) return false;
    size_t attribute = std::string::npos;
    for (const char* spelling : {" d=", " d =", " D=", " D ="}) {
        attribute = text.find(spelling, element);
        if (attribute != std::string::npos) break;
    }
    if (attribute == std::string::npos) return false;
    size_t open = text.find('"', attribute);
    if (open == std::string::npos) return false;
    size_t close = text.find('"', open + 1);
    std::string raw =
        text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    // The game joins the file's lines with nothing between them.
    pathData.clear();
    for (char c : raw)
        if (c != '\n' && c != '\r') pathData += c;
    line = 1;
    // Counts up to the attribute, so the line is that of the d attribute even when the element
    // opens on an earlier line.
    for (size_t i = 0; i < attribute; ++i)
        if (text[i] == '\n') ++line;
    return true;
}
