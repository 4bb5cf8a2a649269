#pragma once
#include <vector>

#include "engine/String.h"

/// What the narrator says: the opening before the first level and the ending after the
/// last. Every line is written with the glyphs of the intro's font sheet only (letters,
/// digits, space and ( ) . , - : " ?) and breaks at most once on screen.
class IntroLines {
public:
    static constexpr int kOpeningLineCount = 8;
    static constexpr int kEndingLineCount = 7;

    /// The eight opening lines: the job, the city, the man with the grab device.
    static std::vector<String> Opening();
    /// The seven ending lines, told once the last campaign level is cleared.
    static std::vector<String> Ending();
};
