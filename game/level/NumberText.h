#pragma once
#include <string_view>

/// Reads the numbers of level and progress files the way their authors expect: white space
/// first is skipped, then an optional sign and the digits; whatever follows is ignored.
class NumberText {
public:
    /// The leading decimal integer of `text`, saturated to the int range. False, and `value`
    /// untouched, when no digit follows the white space and sign.
    static bool ParseInt(std::string_view text, int& value);
    /// The leading decimal number of `text` ("12", "-3.5", "1e3"). False for text without
    /// one and for infinities, NaN and numbers beyond the double range.
    static bool ParseDouble(std::string_view text, double& value);
    /// ParseInt, or 0 when the text holds no integer (a missing number reads as 0).
    static int ToInt(std::string_view text);

private:
    static std::string_view SkipWhiteSpace(std::string_view text);
    /// Skips white space and one sign; true when the sign was a minus.
    static bool TakeSign(std::string_view& text);
};
