/*
 * Turns the start of a text into a number. Both parsers let TakeSign consume white space and one
 * sign, read the unsigned rest and then apply the sign themselves; the output argument is written
 * only on success.
 */
#include "game/level/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>

std::string_view NumberText::SkipWhiteSpace(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r')))
        ++start;
    return text.substr(start);
}

bool NumberText::TakeSign(std::string_view& text) {
    text = SkipWhiteSpace(text);
    bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    return negative;
}

bool NumberText::ParseInt(std::string_view text, int& value) {
    bool negative = TakeSign(text);
    // "-5x" gives -5, while "- 5" and "--5" fail, since a digit has to come straight after the
    // sign.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    // Accumulate towards the sign so INT_MIN is reachable; clamp instead of overflowing.
    long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        magnitude = magnitude * 10 + (c - '0');
        // Stopping here keeps `magnitude` far below the long long limit however many digits
        // follow: 99999999999 stops at 9999999999 and is clamped to INT_MAX.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) break;
    }
    long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX) signedValue = INT_MAX;
    if (signedValue < INT_MIN) signedValue = INT_MIN;
    value = static_cast<int>(signedValue);
    return true;
}

bool NumberText::ParseDouble(std::string_view text, double& value) {
    bool negative = TakeSign(text);
    // Only digits or a point may start the number: no second sign, no "inf" or "nan".
    if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return false;
    double parsed = 0.0;
    // std::from_chars accepts neither leading white space nor a plus sign, so TakeSign has to run
    // first.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || !std::isfinite(parsed)) return false;
    value = negative ? -parsed : parsed;
    return true;
}

int NumberText::ToInt(std::string_view text) {
    int value = 0;
    return ParseInt(text, value) ? value : 0;
}
