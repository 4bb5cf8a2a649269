/*
 * Runs tables of texts through the NumberText parsers and checks both the success flag and the
 * number. A failed parse must leave the caller's variable as it was, while ToInt turns the same
 * failure into 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/level/NumberText.h"

namespace {

struct IntCase {
    std::string text;
    bool parsed;
    int value;
};

TEST(NumberTextTest, IntegersSkipWhiteSpaceTakeASignAndIgnoreWhatFollows) {
    // Integers out of range clamp to INT_MAX or INT_MIN and still count as parsed. A sign must
    // touch its digits, so "- 5" fails.
    const IntCase cases[] = {
        {"42", true, 42},
        {"  -7 points", true, -7},
        {"+3", true, 3},
        {"\t12\r", true, 12},
        {"0009", true, 9},
        {"5.9", true, 5},
        {"99999999999", true, INT_MAX},
        {"-99999999999", true, INT_MIN},
        {"-2147483648", true, INT_MIN},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"-", false, 0},
        {"- 5", false, 0},
        {"+-5", false, 0},
    };
    for (const IntCase& c : cases) {
        // No row expects -123, so a parser that writes its output on failure is caught: after
        // "abc" the variable must still hold -123.
        int value = -123;
        EXPECT_EQ(NumberText::ParseInt(c.text, value), c.parsed) << '"' << c.text << '"';
        EXPECT_EQ(value, c.parsed ? c.value : -123) << '"' << c.text << '"';
        EXPECT_EQ(NumberText::ToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

struct DoubleCase {
    std::string text;
    bool parsed;
    double value;
};

TEST(NumberTextTest, DecimalsAreFiniteNumbersWithTrailingTextIgnored) {
    // Unlike integers, an overflowing decimal such as "1e999" fails instead of clamping. "0x10"
    // stops at the x and gives 0.
    const DoubleCase cases[] = {
        {"512.25", true, 512.25}, {"-45.00", true, -45.0}, {" +1e3", true, 1000.0}, {".5", true, 0.5},
        {"3.", true, 3.0},        {"2.5abc", true, 2.5},   {"-0.00", true, 0.0},    {"", false, 0},
        {"x1", false, 0},         {"--1", false, 0},       {"inf", false, 0},       {"-infinity", false, 0},
        {"nan", false, 0},        {"1e999", false, 0},     {"0x10", true, 0.0},
    };
    for (const DoubleCase& c : cases) {
        double value = -123.0;
        EXPECT_EQ(NumberText::ParseDouble(c.text, value), c.parsed) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(value, c.parsed ? c.value : -123.0) << '"' << c.text << '"';
    }
}

}  // namespace
