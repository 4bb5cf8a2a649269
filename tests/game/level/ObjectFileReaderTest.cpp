/*
 * Feeds object-file text to ObjectFileReader and checks what reaches a RecordingLevel. An accepted
 * line becomes a handler call, which the level appends to calls, while the reader's progress
 * messages go through a callback into the level's log. Most tests pass strings to ReadText. The
 * last two use ReadLevel, which looks for Levels/1/levelData.txt and the like under the working
 * folder, so they create a ScratchFolder first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RecordingLevel.h"
#include "ScratchFolder.h"
#include "game/level/ObjectFileReader.h"

namespace {

class ObjectFileReaderTest : public ::testing::Test {
protected:
    RecordingLevel level;
    // The level is declared before the reader because the reader is constructed with it. The
    // callback finds the log through this, so it keeps working after a test assigns a new value to
    // level.
    ObjectFileReader reader{level, [this](const String& text) { level.log += text.ToNarrow(); }};

    // Returns everything recorded so far, not just the calls of this text, so a test that reads
    // several texts needs a fresh level between them.
    std::string CallsOf(const std::string& text) {
        reader.ReadText(text);
        return level.calls;
    }

    /// Each line read on its own gives the expected handler calls.
    template <size_t N>
    void ExpectCallsOfEachLine(const std::pair<const char*, const char*> (&cases)[N]) {
        for (const auto& [line, expected] : cases) {
            // Assigning in place clears the calls, records, flag and log, yet leaves the object
            // the reader was built with where it is.
            level = RecordingLevel();
            EXPECT_EQ(CallsOf(line), expected) << line;
        }
    }
};

// The log repeats the values as spelled in the file, such as 90.00, whereas the handler call shows
// the parsed number, 90.
TEST_F(ObjectFileReaderTest, EachRecordIsLoggedWithItsRawValues) {
    reader.ReadText(
        "<Barrel id=[1] x=[512.25] y=[90.00] rot=[-45.00] />\n<Custom id=[rock] x=[1] y=[2] rot=[3] />\n");
    EXPECT_EQ(level.log,
              "      |-  Barrel id= 1, 512.25, 90.00, rotation: -45.00\n"
              "      |-  Custom object id= rock, 1, 2, rotation: 3\n");
    EXPECT_EQ(level.calls, "Barrel 1 (512.25, 90) -45\nCustom rock (1, 2) 3\n");
}

TEST_F(ObjectFileReaderTest, EveryKindGoesToItsHandler) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Barrel id=[7] x=[10] y=[20] rot=[30] />", "Barrel 7 (10, 20) 30\n"},
        {"<Crate id=[2] x=[-1.5] y=[0] rot=[90] />", "Crate 2 (-1.5, 0) 90\n"},
        {"<Custom id=[tree] x=[5] y=[6] rot=[-7] />", "Custom tree (5, 6) -7\n"},
        {"<HiddenBitmap id=[roof] x=[5] y=[6] rot=[180] />", "HiddenBitmap roof (5, 6) 180\n"},
        {"<Medkit id=[0] x=[10] y=[20] rot=[90] />", "Medkit 0 (10, 20)\n"},
        {"<Dummy id=[4] x=[350] y=[110] rot=[45] />", "Marker 4 (350, 110)\n"},
        {"<Dummy id=[-2] x=[1] y=[1] rot=[0] />", "Marker -2 (1, 1)\n"},
        {"<OverCharge>", "OverCharge\n"},
    };
    ExpectCallsOfEachLine(cases);
}

// A kind name counts wherever it stands in the line, and a later kind in the reader's order
// overrides an earlier one. CrateStack contains Crate, yet the line still reads as Custom.
TEST_F(ObjectFileReaderTest, TheLastMatchingKindNameWins) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Custom id=[CrateStack] x=[1] y=[2] rot=[3] />", "Custom CrateStack (1, 2) 3\n"},
        {"<Custom id=[OldBarrel] x=[1] y=[2] rot=[3] />", "Custom OldBarrel (1, 2) 3\n"},
        {"<Custom id=[Sawdust] x=[1] y=[2] rot=[3] />", "Custom Sawdust (1, 2) 3\n"},
        {"<HiddenBitmap id=[CustomRoof] x=[1] y=[2] rot=[3] />", "HiddenBitmap CustomRoof (1, 2) 3\n"},
        // The format's known limit: a texture named after a later kind reads as that kind.
        {"<Custom id=[Medkit] x=[1] y=[2] rot=[3] />", ""},
        {"<Custom id=[Dummy] x=[1] y=[2] rot=[3] />", ""},
    };
    ExpectCallsOfEachLine(cases);
}

// The slashes count even inside a value or after a complete record: x=[1//2] and the trailing "//
// moved" each drop their whole line.
TEST_F(ObjectFileReaderTest, LinesWithTwoSlashesAnywhereAreSkipped) {
    EXPECT_EQ(CallsOf("//OBJECT TYPE, PARAMETER, X and Y COORDINATE, ROTATION (degree)\n"
                      "  // <Barrel id=[1] x=[1] y=[2] rot=[3] />\n"
                      "<Barrel id=[1] x=[1] y=[2] rot=[3] /> // moved\n"
                      "<Crate id=[0] x=[1//2] y=[2] rot=[3] />\n"
                      "<Crate id=[0] x=[4] y=[5] rot=[6] />\n"),
              "Crate 0 (4, 5) 6\n");
}

TEST_F(ObjectFileReaderTest, EmptyLinesAndWindowsLineEndsAreHarmless) {
    EXPECT_EQ(CallsOf("\n\r\n   \n<Crate id=[1] x=[4] y=[5] rot=[6] />\r\n<OverCharge>\r\n\n"),
              "Crate 1 (4, 5) 6\nOverCharge\n");
    // Comparing the whole log shows that blank lines add nothing to it and that no carriage return
    // slips into a logged value.
    EXPECT_EQ(level.log, "      |-  Crate id= 1, 4, 5, rotation: 6\n      |-  OverCharge\n");
}

TEST_F(ObjectFileReaderTest, ValuesIgnoreLeadingSpaceAndTrailingText) {
    EXPECT_EQ(CallsOf("<Barrel id=[ 2kind] x=[ 10.5px] y=[\t-3] rot=[90deg] />"), "Barrel 2 (10.5, -3) 90\n");
}

// The number after Medkit is the angle argument of AddMedkit, which the reader fills from the id
// field: id=[2] gives "Medkit 2". The rotation text may therefore be no number at all.
TEST_F(ObjectFileReaderTest, MedkitAndMarkerRotationsAreNotRead) {
    EXPECT_EQ(
        CallsOf("<Medkit id=[2] x=[10] y=[20] rot=[not a number] />\n<Dummy id=[5] x=[1] y=[2] rot=[] />"),
        "Medkit 2 (10, 20)\nMarker 5 (1, 2)\n");
}

// A saw arrives as SpawnMarker with id 9 and loses its rotation, while the log still shows the raw
// saw values.
TEST_F(ObjectFileReaderTest, ASawRecordBecomesASawMarker) {
    EXPECT_EQ(CallsOf("<Saw id=[0] x=[300.00] y=[-20.50] rot=[12.00] />"), "Marker 9 (300, -20.5)\n");
    EXPECT_EQ(level.log, "      |-  Saw id= 0, 300.00, -20.50, rotation: 12.00\n");
    EXPECT_FALSE(level.overCharge);
}

TEST_F(ObjectFileReaderTest, MalformedLinesAreLoggedAndSkippedWithoutStoppingTheFile) {
    // Being finite is not enough for a number: 1e300 and -1e30 are rejected as well, so the reader
    // also limits their size.
    const char* malformed[] = {
        "hello world",
        "<Thing id=[1] x=[2] y=[3] rot=[4] />",
        "<Barrel id=[1] x=[3] />",
        "<Barrel id=[1] x=[3] y=[4] rot=[5 />",
        "<Barrel id=[one] x=[1] y=[2] rot=[3] />",
        "<Crate id=[] x=[1] y=[2] rot=[3] />",
        "<Crate id=[0] x=[abc] y=[2] rot=[3] />",
        "<Crate id=[0] x=[1] y=[nan] rot=[3] />",
        "<Crate id=[0] x=[inf] y=[2] rot=[3] />",
        "<Crate id=[0] x=[1e300] y=[2] rot=[3] />",
        "<Crate id=[0] x=[1] y=[2] rot=[-1e30] />",
        "<Custom id=[rock] x=[1] y=[2] rot=[] />",
        "<Crate",
        "<Barrel />",
        "<",
    };
    for (const char* line : malformed) {
        level = RecordingLevel();
        // The good crate after the bad line shows that reading goes on, and exactly one call shows
        // that the bad line produced none.
        EXPECT_EQ(CallsOf(std::string(line) + "\n<Crate id=[1] x=[4] y=[5] rot=[6] />"), "Crate 1 (4, 5) 6\n")
            << line;
        EXPECT_NE(level.log.find("skipped"), std::string::npos) << line;
    }
}

TEST_F(ObjectFileReaderTest, ATextureNameWithAZeroByteIsSkipped) {
    using namespace std::string_literals;
    // The s suffix keeps the text after the zero byte. As a plain C string the line would end at
    // "rock" and test something else.
    EXPECT_EQ(CallsOf("<Custom id=[rock\0../../x] x=[1] y=[2] rot=[3] />"s), "");
    EXPECT_NE(level.log.find("zero byte"), std::string::npos);
}

TEST_F(ObjectFileReaderTest, ALevelFileStartsTheLogWithTheHeader) {
    ScratchFolder scratch;
    scratch.Write("Levels/1/levelData.txt", "//comment\n<OverCharge>\n<Dummy id=[4] x=[1] y=[2] rot=[0] />");
    EXPECT_TRUE(reader.ReadLevel(String("1")));
    EXPECT_EQ(level.log,
              "LOADING OBJECTS:\n\n      |-  OverCharge\n      |-  Dummy id= 4, 1, 2, rotation: 0\n");
    EXPECT_EQ(level.calls, "OverCharge\nMarker 4 (1, 2)\n");
}

TEST_F(ObjectFileReaderTest, AMissingOrUnreadableFileGivesAnEmptyLevel) {
    ScratchFolder scratch;
    EXPECT_FALSE(reader.ReadLevel(String("1")));
    // A folder in place of the file exists but cannot be read as one.
    std::filesystem::create_directories("Levels/2/levelData.txt");
    EXPECT_FALSE(reader.ReadLevel(String("2")));
    std::filesystem::create_directories("Levels/3");
    // This device never reaches an end, so reading it to the end of file would never finish.
    std::filesystem::create_symlink("/dev/zero", "Levels/3/levelData.txt");
    EXPECT_FALSE(reader.ReadLevel(String("3")));
    scratch.Write("outside/levelData.txt", "<Crate id=[1] x=[4] y=[5] rot=[6] />");
    // From Levels this name leads to an existing, readable file, so the refusal must come from the
    // name itself.
    EXPECT_FALSE(reader.ReadLevel(String("../outside")));
    EXPECT_EQ(level.calls, "");
    // Position 0 means the header opens the log even when the file cannot be read.
    EXPECT_EQ(level.log.find("LOADING OBJECTS:\n\n"), 0u);
    EXPECT_NE(level.log.find("cannot read Levels/1/levelData.txt"), std::string::npos);
}

}  // namespace
