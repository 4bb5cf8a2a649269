/*
 * Holds the narrator's lines as constant character arrays and hands them out as a new vector of
 * String on each call. The index of a line matters to the intro, which starts its picture fades
 * and its change of narrator picture at fixed indices.
 */
#include "game/screens/IntroLines.h"

#include <iterator>

namespace {
// The pictures follow the lines: the reactor from line 1, the citadel from line 4, the
// train from line 6 (the ending: the blast, the shut door, the open door).
const char* const kOpening[] = {
    "Vessik. Wake up, son. The city has a job for you.",
    "Tonight somebody opened the cooling valves of the old reactor under our streets.",
    "By dawn the core runs hot enough to take every street above it, and every one of us with it.",
    "The valves close from one place only: the control room deep inside the citadel.",
    "The citadel guards shoot first. They will not stop to ask who sent you.",
    "You carry no gun. You never did. The grab device is all the weapon you need.",
    "The last night train stops below the citadel. Be on it when it leaves.",
    "Pull what they have and throw it back at them. Do not stop, Vessik. Go.",
};

// The last entry has index 6, the one told with the second character picture.
const char* const kEnding[] = {
    "It is done, Vessik. The valves are shut.",
    "The core still blew, but it blew up there, inside the citadel, and not under our streets.",
    "Every window in the city saw that tower burn.",
    "The men who opened those valves went up with it, every last one of them.",
    "We sealed what is left of the reactor behind the old blast door, for good.",
    "Nobody opens that door again. Not in our lifetime.",
    "The sun is coming up over the city. Go home and get some sleep, son. The job is done.",
};

// N is deduced from the array itself, so the end is known without a count or a closing null entry;
// a plain pointer would not compile here.
template <size_t N>
std::vector<String> ToStrings(const char* const (&lines)[N]) {
    return std::vector<String>(std::begin(lines), std::end(lines));
}
}  // namespace

std::vector<String> IntroLines::Opening() {
    // Adding or removing a line without changing the constant in the header stops the build here.
    static_assert(std::size(kOpening) == kOpeningLineCount);
    return ToStrings(kOpening);
}

std::vector<String> IntroLines::Ending() {
    static_assert(std::size(kEnding) == kEndingLineCount);
    return ToStrings(kEnding);
}
