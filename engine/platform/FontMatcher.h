#pragma once
#include <string>

/// A font file chosen by fontconfig for a family name.
struct FontMatch {
    std::string file;
    int faceIndex = 0;
    std::string family;  // the family of the file, which differs from the request on a fallback
};

/// Resolves family names through fontconfig. fontconfig always answers with some font, so
/// the matched family is compared with the request: a family the system lacks becomes
/// DejaVu Sans Mono, the stand-in for the Windows "Consolas" the game asks for.
class FontMatcher {
public:
    static constexpr const char* kFallbackFamily = "DejaVu Sans Mono";

    /// False only when fontconfig finds no file at all.
    static bool Match(const std::string& family, FontMatch& out);

private:
    /// What fontconfig picks for `family`; `exact` tells whether one of its names is `family`.
    static bool MatchFamily(const std::string& family, FontMatch& out, bool& exact);
};
