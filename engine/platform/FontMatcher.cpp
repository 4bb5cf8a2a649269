/*
 * Finds the font file for a family name through fontconfig, which tends to offer its nearest font
 * rather than fail on an unknown family. MatchFamily therefore also tells whether the offered font
 * bears the requested name, and Match chooses by that: an exact match first, then the fallback
 * family if exactly present, then the inexact offer.
 */
#include "engine/platform/FontMatcher.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

bool FontMatcher::Match(const std::string& family, FontMatch& out) {
    bool exact = false;
    FontMatch requested;
    bool found = MatchFamily(family, requested, exact);
    if (found && exact) {
        out = requested;
        return true;
    }
    FontMatch fallback;
    bool fallbackExact = false;
    if (MatchFamily(kFallbackFamily, fallback, fallbackExact) && fallbackExact) {
        out = fallback;
        return true;
    }
    // Without DejaVu Sans Mono, whatever fontconfig offered still beats no text.
    if (!found) return false;
    out = requested;
    return true;
}

bool FontMatcher::MatchFamily(const std::string& family, FontMatch& out, bool& exact) {
    exact = false;
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // Freed before the null check so that both outcomes release it.
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;

    bool found = false;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        found = true;
        out.file = reinterpret_cast<const char*>(file);
        int index = 0;
        out.faceIndex = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
        FcChar8* name = nullptr;
        // A font may carry its family under several (localised) names; any of them counts.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            // The first name stands unless one of the names equals the requested family, ignoring
            // case.
            if (i == 0) out.family = reinterpret_cast<const char*>(name);
            if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) {
                out.family = reinterpret_cast<const char*>(name);
                exact = true;
                break;
            }
        }
    }
    // file and name point into the match, so it is released only after their last use.
    FcPatternDestroy(match);
    return found;
}
