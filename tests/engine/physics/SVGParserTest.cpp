/*
 * Loads outlines from SVG text and compares the resulting point chains and messages. Most tests go
 * through Load(), which hands the parser a message sink and returns the flag, chains and messages
 * together; input comes from stored fixture files or from a TemporaryFile that lives as long as
 * the test. A true result means path data was found, not that it gave a chain, so the two are
 * checked apart. The last test leaves out the sink, and messages then go to the engine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/physics/SVGParser.h"
#include "support/HeadlessEngine.h"

namespace {
using Chains = std::vector<SVGPathReader::PointList>;
const std::string kFixtures = std::string(KORVEL_FIXTURES_DIR) + "/svg/";

struct LoadResult {
    bool loaded = false;
    Chains chains;
    std::vector<std::string> messages;
};

LoadResult Load(const std::string& path) {
    LoadResult result;
    // The sink keeps a reference to result, which is declared first and so outlives the parser.
    // With a sink in place no engine has to be running.
    SVGParser parser([&result](const std::string& message) { result.messages.push_back(message); });
    result.loaded = parser.LoadGeometry(String(path.c_str()), result.chains);
    return result;
}

// A file written for one test in the system's temporary folder, removed afterwards.
class TemporaryFile {
public:
    // The process id keeps test runs side by side from overwriting each other's files; within one
    // run each test picks its own name.
    TemporaryFile(const std::string& name, const std::string& contents)
        : m_Path((std::filesystem::temp_directory_path() /
                  ("korvel_svg_" + std::to_string(getpid()) + "_" + name))
                     .string()) {
        // Binary mode writes the bytes as given, with no line end translation. The unnamed stream
        // closes at the end of the statement, so the file is complete when the constructor
        // returns.
        std::ofstream(m_Path, std::ios::binary) << contents;
    }
    ~TemporaryFile() { std::filesystem::remove(m_Path); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// The data goes in unescaped, so it must not contain a double quote.
std::string SvgWithPath(const std::string& data) {
    return "<svg>\n<path id=\"p\" d=\"" + data + "\" />\n</svg>\n";
}

TEST(SVGParser, GroupTranslateIsIgnoredWithoutMessage) {
    LoadResult result = Load(kFixtures + "two_squares_in_group.svg");
    ASSERT_TRUE(result.loaded);
    EXPECT_TRUE(result.messages.empty());
    // The points are those of the path data, not moved by the group's 100 px.
    ASSERT_EQ(result.chains.size(), 2u);
    EXPECT_EQ(result.chains[0], (SVGPathReader::PointList{{10, 10}, {110, 10}, {110, 110}}));
    EXPECT_EQ(result.chains[1], (SVGPathReader::PointList{{200, 200}, {300, 200}, {300, 300}}));
}

// An unsupported transform costs one message but doesn't fail the load; the points stay as the
// path data gives them.
TEST(SVGParser, UnknownTransformIsReportedAndNotApplied) {
    LoadResult result = Load(kFixtures + "unknown_transform.svg");
    ASSERT_TRUE(result.loaded);
    EXPECT_EQ(result.messages, std::vector<std::string>{"unsupported transform attribute"});
    ASSERT_EQ(result.chains.size(), 1u);
    EXPECT_EQ(result.chains[0], (SVGPathReader::PointList{{0, 0}, {50, 0}, {50, 50}}));
}

TEST(SVGParser, PathDataSplitOverLinesIsJoinedWithoutSeparator) {
    // "L 10" + "0,100" on the next line reads as L 100,100.
    LoadResult result = Load(kFixtures + "split_path_data.svg");
    ASSERT_TRUE(result.loaded);
    ASSERT_EQ(result.chains.size(), 1u);
    EXPECT_EQ(result.chains[0], (SVGPathReader::PointList{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
}

TEST(SVGParser, WindowsLineEndingsAreDroppedLikeLineBreaks) {
    LoadResult result = Load(kFixtures + "windows_line_endings.svg");
    ASSERT_TRUE(result.loaded);
    ASSERT_EQ(result.chains.size(), 1u);
    EXPECT_EQ(result.chains[0], (SVGPathReader::PointList{{0, 0}, {100, 0}, {100, 100}}));
}

struct FailureCase {
    const char* file;
    const char* messagePrefix;
};

class SVGParserUnreadable : public testing::TestWithParam<FailureCase> {};

// Exactly one message is expected, ending in the full path as it was passed in. A file that can't
// be opened and one without path data get different wording, but both return false.
TEST_P(SVGParserUnreadable, ReportsTheFileAndLoadsNothing) {
    const FailureCase& c = GetParam();
    std::string path = kFixtures + c.file;
    LoadResult result = Load(path);
    EXPECT_FALSE(result.loaded);
    EXPECT_TRUE(result.chains.empty());
    EXPECT_EQ(result.messages, std::vector<std::string>{c.messagePrefix + path});
}

INSTANTIATE_TEST_SUITE_P(Files, SVGParserUnreadable,
                         testing::Values(FailureCase{"missing.svg", "Failed to load geometry from file "},
                                         FailureCase{"empty.svg", "Malformed geometry information in file "},
                                         FailureCase{"no_path.svg",
                                                     "Malformed geometry information in file "}));

// Curves are skipped, with one message each for the absolute and the relative letter. Loading
// still counts as a success, so callers have to allow for an empty list of chains.
TEST(SVGParser, CurvesOnlyLoadNoChainWithOneMessagePerLetter) {
    LoadResult result = Load(kFixtures + "curves_only.svg");
    EXPECT_TRUE(result.loaded);
    EXPECT_TRUE(result.chains.empty());
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_EQ(result.messages[0].substr(0, 2), "C ");
    EXPECT_EQ(result.messages[1].substr(0, 2), "c ");
}

TEST(SVGParser, FileCutOffInsideTheAttributeKeepsWhatItHas) {
    LoadResult result = Load(kFixtures + "cut_off_in_attribute.svg");
    ASSERT_TRUE(result.loaded);
    ASSERT_EQ(result.chains.size(), 1u);
    // The last pair lost its end; the points read before it remain.
    EXPECT_EQ(result.chains[0], (SVGPathReader::PointList{{0, 0}, {100, 0}, {100, 100}, {0, 1}}));
}

TEST(SVGParser, OnlyTheFirstPathElementIsRead) {
    TemporaryFile file("two_paths.svg",
                       "<svg><path d=\"M 0,0 L 1,0 L 1,1 Z\"/><path d=\"M 5,5 L 6,5 L 6,6 Z\"/></svg>");
    LoadResult result = Load(file.Path());
    ASSERT_EQ(result.chains.size(), 1u);
    EXPECT_EQ(result.chains[0].front(), Vector2d(0, 0));
}

// The id attribute comes first and also ends in d, so it must not be taken for the path data. The
// path has no closing Z, and an open path still makes a chain.
TEST(SVGParser, UpperCaseAttributeAndSpacedEqualsAreFound) {
    TemporaryFile file("spelling.svg", "<svg><path id=\"x\" D =\"M 0,0 L 1,0 L 1,1\"/></svg>");
    LoadResult result = Load(file.Path());
    ASSERT_TRUE(result.loaded);
    EXPECT_EQ(result.chains.size(), 1u);
}

TEST(SVGParser, BinaryFileDoesNotCrash) {
    std::string bytes;
    // 7919 is odd, so the low byte runs through all 256 values before it repeats, zero bytes,
    // quotes and line breaks included. The contents are the same on every run.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919) & 0xFF));
    TemporaryFile file("binary.svg", bytes);
    LoadResult result = Load(file.Path());
    EXPECT_FALSE(result.loaded);
    EXPECT_EQ(result.messages.size(), 1u);
}

TEST(SVGParser, TenMegabytePathLoadsEveryPoint) {
    std::string data = "M 0,0";
    int points = 1;
    // The count starts at 1 for the M point and grows with each L, so it ends as the exact number
    // of points expected. The Z added afterwards closes the path without adding a point.
    while (data.size() < 10u * 1024 * 1024) {
        data += " L " + std::to_string(points) + "," + std::to_string(points % 7);
        ++points;
    }
    data += " Z";
    TemporaryFile file("huge.svg", SvgWithPath(data));
    LoadResult result = Load(file.Path());
    ASSERT_TRUE(result.loaded);
    ASSERT_EQ(result.chains.size(), 1u);
    EXPECT_EQ(result.chains[0].size(), static_cast<size_t>(points));
    EXPECT_TRUE(result.messages.empty());
}

// ParseGeometryText() works on text already in memory; the file name is passed along for the
// message, and no such file has to exist.
TEST(SVGParser, TextWithoutPathDataNamesTheFileItCameFrom) {
    std::vector<std::string> messages;
    SVGParser parser([&messages](const std::string& message) { messages.push_back(message); });
    Chains chains;
    EXPECT_FALSE(parser.ParseGeometryText("<svg><path id=\"x\"/></svg>", "Levels/a/hit.svg", chains));
    EXPECT_EQ(messages, std::vector<std::string>{"Malformed geometry information in file Levels/a/hit.svg"});
    // A d attribute before the first path element does not count.
    messages.clear();
    EXPECT_FALSE(parser.ParseGeometryText("<svg d=\"M 0,0 L 1,0 L 1,1\"><path/></svg>", "b.svg", chains));
    EXPECT_TRUE(chains.empty());
}

// Without a sink the messages are the engine's warning boxes, captioned with the window title.
TEST(SVGParser, MessagesGoToWarningBoxesOfTheEngine) {
    // The engine has to be there before the parser reports anything, since without a sink its
    // message boxes are where the text ends up.
    HeadlessEngine headless;
    Chains chains;
    SVGParser parser;
    EXPECT_FALSE(parser.LoadGeometry(String("no/such/hit.svg"), chains));
    ASSERT_EQ(headless.MessageBoxes().size(), 1u);
    EXPECT_EQ(headless.MessageBoxes()[0].text, "Failed to load geometry from file no/such/hit.svg");
    EXPECT_EQ(headless.MessageBoxes()[0].caption, headless.Engine().GetTitle().ToUtf8());
    EXPECT_EQ(headless.MessageBoxes()[0].icon, MessageBoxIcon::Warning);
}
}  // namespace
