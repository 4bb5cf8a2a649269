/*
 * Feeds path strings to SVGPathReader and checks the chains of points and the messages that come
 * back. ReadPath carries the input of all the tests but the last: it builds a reader, gathers
 * messages through the callback and returns them beside the chains. Table-driven suites cover
 * straight lines, which must give no message, unsupported commands, which must give exactly one,
 * and malformed text, where just the chains count. The single tests cover misplaced or incomplete
 * lines, long input, extreme numbers and a second Read on the same reader.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/physics/SVGPathReader.h"

namespace {
using Chains = std::vector<SVGPathReader::PointList>;

struct ReadResult {
    Chains chains;
    std::vector<std::string> messages;
};

// Builds a new reader for each call, so no case sees another's state. The callback holds a
// reference to `result`, which is declared first and therefore outlives the reader.
ReadResult ReadPath(const std::string& data) {
    ReadResult result;
    SVGPathReader reader([&result](const std::string& message) { result.messages.push_back(message); });
    reader.Read(data, result.chains);
    return result;
}

// `name` becomes part of the gtest name, so it must be unique within the suite and hold just
// letters, digits and underscores.
struct PathCase {
    const char* name;
    const char* data;
    Chains expected;
};

class SVGPathReaderPoints : public testing::TestWithParam<PathCase> {};

TEST_P(SVGPathReaderPoints, YieldsTheExpectedChains) {
    const PathCase& c = GetParam();
    ReadResult result = ReadPath(c.data);
    EXPECT_EQ(result.chains, c.expected) << c.data;
    // The streamed part is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.messages.empty()) << result.messages.front();
}

// A close returns the current point to the subpath's start: after "m 10,10 ... z", "m 5,5" begins
// at (15,15), not at (35,35) as it would from the last corner (30,30). A move inside an open
// subpath does not split the chain; a close or the end of the data finishes it. A minus sign also
// separates numbers, so "50-60" reads as 50 and -60. Chains of one or two points are dropped.
INSTANTIATE_TEST_SUITE_P(
    StraightLinePaths, SVGPathReaderPoints,
    testing::Values(
        PathCase{"TwoSquaresGiveTwoChains",
                 "M 0,0 L 10,0 L 10,10 Z M 20,20 L 30,20 L 30,30 Z",
                 {{{0, 0}, {10, 0}, {10, 10}}, {{20, 20}, {30, 20}, {30, 30}}}},
        PathCase{"RelativeMoveAndLines", "m 10,10 l 20,0 l 0,20 z", {{{10, 10}, {30, 10}, {30, 30}}}},
        PathCase{"RelativeMoveAfterCloseStartsAtSubpathStart",
                 "m 10,10 l 20,0 l 0,20 z m 5,5 l 10,0 l 0,10 z",
                 {{{10, 10}, {30, 10}, {30, 30}}, {{15, 15}, {25, 15}, {25, 25}}}},
        PathCase{"NoFinalCloseStillYieldsTheChain", "M 0,0 L 10,0 L 10,10", {{{0, 0}, {10, 0}, {10, 10}}}},
        PathCase{"MoveInsideOpenSubpathContinuesTheChain",
                 "M 0,0 L 10,0 M 20,0 L 30,0 Z",
                 {{{0, 0}, {10, 0}, {20, 0}, {30, 0}}}},
        PathCase{
            "HorizontalAndVerticalKeepTheOtherCoordinate", "M 5,5 H 50 V 60", {{{5, 5}, {50, 5}, {50, 60}}}},
        PathCase{"RelativeHorizontalAndVertical",
                 "M 5,5 h 10 v 20 h -15 z",
                 {{{5, 5}, {15, 5}, {15, 25}, {0, 25}}}},
        PathCase{"ImplicitRepetitionOfLines", "M 0,0 L 10,20 30,40 z", {{{0, 0}, {10, 20}, {30, 40}}}},
        PathCase{"ImplicitLinesAfterMove", "M 0,0 10,0 10,10 z", {{{0, 0}, {10, 0}, {10, 10}}}},
        PathCase{"SeparatorsOfEveryKind", "M10,20 30 40 , 50-60z", {{{10, 20}, {30, 40}, {50, -60}}}},
        PathCase{
            "DecimalsAndExponents", "M .5,1.5e1 L -2.25,+3 L 1E2,0 z", {{{0.5, 15}, {-2.25, 3}, {100, 0}}}},
        PathCase{"CommandLettersWithoutSpaces", "M0,0L10,0L10,10Z", {{{0, 0}, {10, 0}, {10, 10}}}},
        PathCase{
            "CloseAfterCloseGivesNoEmptyChain", "M 0,0 L 10,0 L 10,10 Z Z z", {{{0, 0}, {10, 0}, {10, 10}}}},
        PathCase{"ChainsOfFewerThanThreePointsAreSkipped",
                 "M 0,0 L 10,0 Z M 5,5 Z M 1,1 L 2,2 L 3,1",
                 {{{1, 1}, {2, 2}, {3, 1}}}},
        PathCase{"EmptyData", "", {}}, PathCase{"WhiteSpaceOnly", " \t \r\n ", {}}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(SVGPathReader, LineBeforeAnyMoveWarnsAndStillAppends) {
    // Three lines come before the move, yet one message is expected for all of them.
    ReadResult result = ReadPath("L 10,10 L 20,0 L 0,0 M 1,1 L 3,3 L 5,1 Z");
    ASSERT_EQ(result.messages, std::vector<std::string>{"expected 'M' or 'm' command"});
    // The points of the stray lines stay in the list the move then continues.
    ASSERT_EQ(result.chains.size(), 1u);
    // Three stray points plus (1,1), (3,3) and (5,1): with no close between them, the move starts
    // no new chain.
    EXPECT_EQ(result.chains[0].size(), 6u);
    EXPECT_EQ(result.chains[0].front(), Vector2d(10, 10));
}

TEST(SVGPathReader, MissingCoordinateAtTheEndCountsAsZeroWithItsMessage) {
    // The lone 7 becomes the point (7,0), and as no close follows, the end of the data must still
    // hand out the chain with that point last.
    ReadResult result = ReadPath("M 0,0 L 10,0 L 10,10 L 7");
    EXPECT_EQ(result.messages, std::vector<std::string>{"expected comma or whitespace"});
    ASSERT_EQ(result.chains.size(), 1u);
    EXPECT_EQ(result.chains[0].back(), Vector2d(7, 0));
}

// Has no name field, so gtest numbers these cases.
struct UnsupportedCase {
    const char* data;
    const char* message;
};

class SVGPathReaderUnsupported : public testing::TestWithParam<UnsupportedCase> {};

TEST_P(SVGPathReaderUnsupported, ReportsOnceAndSkipsTheCommandsNumbers) {
    const UnsupportedCase& c = GetParam();
    ReadResult result = ReadPath(c.data);
    // Comparing the whole list also catches a repeated message, not just a wrong one.
    EXPECT_EQ(result.messages, std::vector<std::string>{c.message});
    // The curve's numbers are not read as lines; the straight part is kept.
    ASSERT_EQ(result.chains.size(), 1u);
    // The curve's end point must be missing too, not just its control points. The extra
    // parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(result.chains[0], (SVGPathReader::PointList{{0, 0}, {10, 0}, {10, 10}}));
}

// The message quotes the command letter in the case it was written. The "c" row holds twelve
// numbers, two curves under one letter, and still expects one message. Each path resumes with an
// absolute L, so the results do not depend on where a skipped command leaves the current point.
INSTANTIATE_TEST_SUITE_P(
    CurvesAndArcs, SVGPathReaderUnsupported,
    testing::Values(
        UnsupportedCase{"M 0,0 L 10,0 C 1,2 3,4 5,6 L 10,10 Z",
                        "C Beziers are not supported. Make sure all lines in the .SVG's are straight line "
                        "segments, not Bezier curves."},
        UnsupportedCase{"M 0,0 L 10,0 c 1,2 3,4 5,6 7,8 9,9 9,9 L 10,10 Z",
                        "c Beziers are not supported. Make sure all lines in the .SVG's are straight line "
                        "segments, not Bezier curves."},
        UnsupportedCase{"M 0,0 L 10,0 S 1,2 3,4 L 10,10 Z", "S is not a supported SVG command"},
        UnsupportedCase{"M 0,0 L 10,0 q 1,2 3,4 L 10,10 Z", "q is not a supported SVG command"},
        UnsupportedCase{"M 0,0 L 10,0 T 1,2 L 10,10 Z", "T is not a supported SVG command"},
        UnsupportedCase{"M 0,0 L 10,0 a 5,5 0 0 1 10,10 L 10,10 Z", "a is not a supported SVG command"}));

// The same complaint is made once per Read, not once per command, so a drawing full of curves
// cannot flood the message handler.
TEST(SVGPathReader, ThousandsOfCurvesGiveOneMessage) {
    std::string data = "M 0,0 L 10,0 L 10,10";
    for (int i = 0; i < 5000; ++i) data += " C 1,2 3,4 5,6";
    data += " Z";
    ReadResult result = ReadPath(data);
    EXPECT_EQ(result.messages.size(), 1u);
    ASSERT_EQ(result.chains.size(), 1u);
    EXPECT_EQ(result.chains[0].size(), 3u);
}

TEST(SVGPathReader, CurvesOnlyGiveNoChain) {
    // Skipping the curves leaves just the point of the move, and a chain needs at least three
    // points.
    ReadResult result = ReadPath("M 0,0 C 1,1 2,2 3,3 C 4,4 5,5 6,6 Z");
    EXPECT_TRUE(result.chains.empty());
    EXPECT_EQ(result.messages.size(), 1u);
}

struct MalformedCase {
    const char* name;
    const char* data;
    Chains expected;
};

class SVGPathReaderMalformed : public testing::TestWithParam<MalformedCase> {};

// Messages are not compared here; the cases fix just which points survive.
TEST_P(SVGPathReaderMalformed, SkipsTheBadTextAndReadsOn) {
    const MalformedCase& c = GetParam();
    ReadResult result = ReadPath(c.data);
    EXPECT_EQ(result.chains, c.expected) << c.data;
}

// A pair broken by bad text leaves no point, and reading goes on under the same command: in "L
// 10,x 20,0" the 10 is dropped and 20,0 is the next line. "L 5e L" likewise adds nothing, unlike a
// number cut short by the end of the data, whose missing y counts as zero. Numbers before the
// first command or after a close belong to no command and are passed over.
INSTANTIATE_TEST_SUITE_P(
    BadNumbers, SVGPathReaderMalformed,
    testing::Values(
        MalformedCase{"LetterInsteadOfNumber", "M 0,0 L 10,x 20,0 L 20,20 Z", {{{0, 0}, {20, 0}, {20, 20}}}},
        MalformedCase{"LoneSigns", "M 0,0 L - + 10,0 L 10,10 Z", {{{0, 0}, {10, 0}, {10, 10}}}},
        MalformedCase{"LoneDot", "M 0,0 L . 10,0 L 10,10 Z", {{{0, 0}, {10, 0}, {10, 10}}}},
        MalformedCase{
            "NumbersBeforeAnyCommand", "10 20 30 M 0,0 L 10,0 L 10,10 Z", {{{0, 0}, {10, 0}, {10, 10}}}},
        MalformedCase{"NumbersAfterClose", "M 0,0 L 10,0 L 10,10 Z 5,5 6,6", {{{0, 0}, {10, 0}, {10, 10}}}},
        MalformedCase{"CommandWhereANumberIsDue", "M 0,0 L 10,0 L 10,10 L Z", {{{0, 0}, {10, 0}, {10, 10}}}},
        MalformedCase{"ExponentWithoutDigits", "M 0,0 L 10,0 L 5e L 10,10 Z", {{{0, 0}, {10, 0}, {10, 10}}}},
        MalformedCase{
            "BinaryGarbage", "\x01\x02\xff M 0,0 \x7f L 10,0 L 10,10 Z", {{{0, 0}, {10, 0}, {10, 10}}}}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(SVGPathReader, HugeAndTinyExponentsGiveInfinityAndZero) {
    // A double ends near 1.8e308 and its smallest positive value is near 4.9e-324, so 1e400
    // overflows to infinity and 1e-400 underflows to zero. Both still count as numbers, and their
    // points stay in the chain.
    ReadResult result = ReadPath("M 1e400,-1e400 L 1e-400,0 L 5,5 Z");
    ASSERT_EQ(result.chains.size(), 1u);
    EXPECT_EQ(result.chains[0][0].x, std::numeric_limits<double>::infinity());
    EXPECT_EQ(result.chains[0][0].y, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(result.chains[0][1].x, 0.0);
}

TEST(SVGPathReader, ThousandsOfSubpathsEachGiveAChain) {
    std::string data;
    for (int i = 0; i < 3000; ++i) {
        data += "M " + std::to_string(i * 20) + ",0 l 10,0 l 0,10 z ";
    }
    ReadResult result = ReadPath(data);
    ASSERT_EQ(result.chains.size(), 3000u);
    // The last subpath starts at x = 2999 * 20 = 59980, and its relative line of 10 ends at 59990.
    EXPECT_EQ(result.chains[2999][1], Vector2d(2999 * 20 + 10, 0));
}

TEST(SVGPathReader, ReadsAgainFromAFreshState) {
    SVGPathReader reader({});
    Chains first, second;
    reader.Read("M 0,0 L 10,0 L 10,10", first);
    // These three points would be enough for a chain, but without a move no subpath is open when
    // the data ends, so none is handed out. The first path was left unclosed on purpose of this
    // check: an open state carried over would let the points through.
    reader.Read("l 10,0 l 0,10 l -5,0", second);
    // The second path starts at (0, 0) with no open subpath left over from the first.
    ASSERT_EQ(second.size(), 0u);
    ASSERT_EQ(first.size(), 1u);
}
}  // namespace
