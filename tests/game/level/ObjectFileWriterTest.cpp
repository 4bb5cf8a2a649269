/*
 * Checks how ObjectFileWriter turns records into level-file text and how it saves that text. The
 * first tests compare RecordLine and Compose with exact strings, or send the text through
 * ObjectFileReader into a RecordingLevel and compare what comes back. The save tests work in a
 * ScratchFolder with a HeadlessEngine that captures message boxes, because Save reports its result
 * both as a bool and as a single box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "RecordingLevel.h"
#include "ScratchFolder.h"
#include "game/level/ObjectFileReader.h"
#include "game/level/ObjectFileWriter.h"
#include "support/FileSizeLimit.h"
#include "support/HeadlessEngine.h"

namespace {

// The two leading slashes make the reader skip this line, so a composed file can be read back
// without an extra call.
constexpr const char* kComment = "//OBJECT TYPE, PARAMETER, X and Y COORDINATE, ROTATION (degree)\n";
constexpr const char* kSaved = "FILE SAVE SUCCESSFUL!";
constexpr const char* kFailed =
    "Failed to save level! Make sure that /Levels/yourlevel/levelDate.txt exists!";

// The empty callback drops the reader's messages, so the returned level has calls and records but
// an empty log.
RecordingLevel ReadBack(const std::string& text) {
    RecordingLevel level;
    ObjectFileReader(level, [](const String&) {}).ReadText(text);
    return level;
}

TEST(ObjectFileWriterTest, RecordLinesHaveExactlyTwoDecimals) {
    // A record's prefix is the start of its line up to the id, without the closing bracket, which
    // RecordLine adds. Rounding does not wrap angles: 359.999 becomes 360.00, not 0.00.
    const std::pair<ObjectRecord, const char*> cases[] = {
        {{String("<Barrel id=[1"), {512.25, 90.0}, -45.0},
         "<Barrel id=[1] x=[512.25] y=[90.00] rot=[-45.00] />"},
        {{String("<Crate id=[2"), {350.0, -12.5}, 0.0}, "<Crate id=[2] x=[350.00] y=[-12.50] rot=[0.00] />"},
        {{String("<Custom id=[rock"), {0.004, 1.006}, 359.999},
         "<Custom id=[rock] x=[0.00] y=[1.01] rot=[360.00] />"},
        {{String("<Dummy id=[4"), {-0.5, 10.126}, 0.0}, "<Dummy id=[4] x=[-0.50] y=[10.13] rot=[0.00] />"},
    };
    for (const auto& [record, expected] : cases) EXPECT_EQ(ObjectFileWriter::RecordLine(record), expected);
}

TEST(ObjectFileWriterTest, TheCommentComesFirstAndOverChargeSecond) {
    std::vector<ObjectRecord> records = {{String("<Medkit id=[0"), {10, 20}, 0},
                                         {String("<Saw id=[0"), {1, 2}, 3}};
    EXPECT_EQ(ObjectFileWriter::Compose(true, records),
              std::string(kComment) +
                  "<OverCharge>\n<Medkit id=[0] x=[10.00] y=[20.00] rot=[0.00] />\n"
                  "<Saw id=[0] x=[1.00] y=[2.00] rot=[3.00] />\n");
    EXPECT_EQ(ObjectFileWriter::Compose(false, {}), kComment);
}

// FromBody scales positions by 100 and turns radians into degrees: 3.5 becomes 350 pixels and
// minus a quarter of pi becomes -45.
TEST(ObjectFileWriterTest, BodiesAreSavedInPixelsAndDegrees) {
    ObjectRecord record =
        ObjectRecord::FromBody(String("<Crate id=[0"), {3.5, -0.125}, -std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(record.positionPx.x, 350.0);
    EXPECT_DOUBLE_EQ(record.positionPx.y, -12.5);
    EXPECT_DOUBLE_EQ(record.rotationDegrees, -45.0);
    EXPECT_EQ(ObjectFileWriter::RecordLine(record), "<Crate id=[0] x=[350.00] y=[-12.50] rot=[-45.00] />");
}

TEST(ObjectFileWriterTest, AWrittenFileReadsBackToTheHundredth) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0), angle(-720.0, 720.0);
    // These prefixes come back from RecordingLevel unchanged. A barrel of kind 3 or more would
    // return as kind 1, and a saw as "<Dummy id=[9", so neither belongs in this list.
    const char* prefixes[] = {"<Barrel id=[0",          "<Barrel id=[2",          "<Crate id=[1",
                              "<Custom id=[CrateStack", "<HiddenBitmap id=[roof", "<Dummy id=[4",
                              "<Dummy id=[9",           "<Medkit id=[0"};
    std::vector<ObjectRecord> written;
    for (int i = 0; i < 200; ++i) {
        String prefix(prefixes[i % 8]);
        // Markers and medkits do not keep a rotation.
        bool keepsRotation = prefix.Find(String("Dummy")) < 0 && prefix.Find(String("Medkit")) < 0;
        written.push_back(
            {prefix, {coordinate(random), coordinate(random)}, keepsRotation ? angle(random) : 0.0});
    }
    RecordingLevel level = ReadBack(ObjectFileWriter::Compose(true, written));
    EXPECT_TRUE(level.overCharge);
    // Stops the test on a mismatch, since the loop below would otherwise index past the end of a
    // shorter list.
    ASSERT_EQ(level.records.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(level.records[i].prefix, written[i].prefix) << i;
        // Rounding to two decimals moves a value by at most 0.005, and 1e-9 allows for
        // floating-point error. For example, 12.3456 is written as 12.35, which is 0.0044 away.
        EXPECT_NEAR(level.records[i].positionPx.x, written[i].positionPx.x, 0.005 + 1e-9) << i;
        EXPECT_NEAR(level.records[i].positionPx.y, written[i].positionPx.y, 0.005 + 1e-9) << i;
        EXPECT_NEAR(level.records[i].rotationDegrees, written[i].rotationDegrees, 0.005 + 1e-9) << i;
    }
}

// OverCharge travels as a flag and not as a record, so its place in the file is not kept: read
// last, it is written second.
TEST(ObjectFileWriterTest, OverChargeReadIsWrittenBackSecond) {
    RecordingLevel level = ReadBack("<Crate id=[0] x=[1] y=[2] rot=[3] />\n<OverCharge>\n");
    std::string saved = ObjectFileWriter::Compose(level.overCharge, level.records);
    EXPECT_EQ(saved, std::string(kComment) + "<OverCharge>\n<Crate id=[0] x=[1.00] y=[2.00] rot=[3.00] />\n");
}

// The handler call keeps the 7 from the file, but the record carries the prefix for kind 1, and
// RecordLine uses nothing else for the id.
TEST(ObjectFileWriterTest, ABarrelOfKindSevenIsReadAsGivenAndSavedByItsPrefix) {
    RecordingLevel level = ReadBack("<Barrel id=[7] x=[5] y=[6] rot=[0] />");
    EXPECT_EQ(level.calls, "Barrel 7 (5, 6) 0\n");
    ASSERT_EQ(level.records.size(), 1u);
    EXPECT_EQ(ObjectFileWriter::RecordLine(level.records[0]),
              "<Barrel id=[1] x=[5.00] y=[6.00] rot=[0.00] />");
}

TEST(ObjectFileWriterTest, APlayerStartMarkerSavesWithItsPrefixAndReadsBack) {
    ObjectRecord start{String("<Dummy id=[4"), {350, 110}, 0};
    std::string line = ObjectFileWriter::RecordLine(start);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(line.rfind("<Dummy id=[4]", 0), 0u);
    EXPECT_EQ(ReadBack(line).calls, "Marker 4 (350, 110)\n");
}

class ObjectFileSaveTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the engine starts and ends
    // while the scratch folder is still the working folder.
    ScratchFolder scratch;
    HeadlessEngine engine;
    std::vector<ObjectRecord> records = {{String("<Barrel id=[0"), {100, 200}, 30},
                                         {String("<Dummy id=[4"), {350, 110}, 0}};

    void ExpectOneBox(const char* text) {
        // A failed ASSERT leaves only this helper, which protects the indexing below. The calling
        // test carries on.
        ASSERT_EQ(engine.MessageBoxes().size(), 1u);
        EXPECT_EQ(engine.MessageBoxes()[0].text, text);
        EXPECT_EQ(engine.MessageBoxes()[0].caption, engine.Engine().GetTitle().ToUtf8());
        EXPECT_EQ(engine.MessageBoxes()[0].icon, MessageBoxIcon::Warning);
    }
};

TEST_F(ObjectFileSaveTest, ASaveReplacesTheFileAndSaysSo) {
    scratch.Write("Levels/5/levelData.txt", "old");
    EXPECT_TRUE(ObjectFileWriter::Save(String("5"), false, records));
    ExpectOneBox(kSaved);
    EXPECT_EQ(scratch.Read("Levels/5/levelData.txt"), ObjectFileWriter::Compose(false, records));
    // The level file must be alone in the folder, so a save may leave no temporary file behind.
    EXPECT_EQ(scratch.ListFolder("Levels/5"), "levelData.txt");
}

TEST_F(ObjectFileSaveTest, ASaveIntoAMissingFolderFailsAndLeavesNothing) {
    // Levels itself exists, so only the level's own folder is missing. Save must not create it,
    // and ListFolder needs Levels to be there.
    std::filesystem::create_directories("Levels");
    EXPECT_FALSE(ObjectFileWriter::Save(String("missing"), false, records));
    ExpectOneBox(kFailed);
    EXPECT_EQ(scratch.ListFolder("Levels"), "");
}

TEST_F(ObjectFileSaveTest, ALevelNameOutsideTheLevelsFolderIsNotSaved) {
    scratch.Write("Levels/5/levelData.txt", "old");
    // The path leads back to the existing level 5, so the save is refused because of the name and
    // not because a folder is missing.
    EXPECT_FALSE(ObjectFileWriter::Save(String("../Levels/5"), false, records));
    ExpectOneBox(kFailed);
    EXPECT_EQ(scratch.Read("Levels/5/levelData.txt"), "old");
}

TEST_F(ObjectFileSaveTest, AFailedWriteKeepsTheOldFileWhole) {
    std::string old = ObjectFileWriter::Compose(true, records);
    scratch.Write("Levels/5/levelData.txt", old);
    // One such line takes 52 bytes with its line end, so 500 of them make about 26,000 bytes, well
    // past the limit of 4096.
    std::vector<ObjectRecord> many(500, records[0]);
    // Declared outside the block so that the result can be checked after the limit has gone out of
    // scope.
    bool saved = false;
    {
        // The file size limit makes the write fail part way, as a full disk would.
        FileSizeLimit limit(4096);
        saved = ObjectFileWriter::Save(String("5"), false, many);
    }

    EXPECT_FALSE(saved);
    ExpectOneBox(kFailed);
    EXPECT_EQ(scratch.Read("Levels/5/levelData.txt"), old);
    EXPECT_EQ(scratch.ListFolder("Levels/5"), "levelData.txt");
}

TEST_F(ObjectFileSaveTest, AStaleTemporaryLinkIsNotWrittenThrough) {
    scratch.Write("outside.txt", "precious");
    std::filesystem::create_directories("Levels/5");
    // Opening this name for writing in the ordinary way would follow the link and overwrite
    // outside.txt. The save must succeed without touching the link's target.
    std::filesystem::create_symlink(scratch.Root() / "outside.txt", "Levels/5/levelData.txt.tmp");
    EXPECT_TRUE(ObjectFileWriter::Save(String("5"), false, records));
    EXPECT_EQ(scratch.Read("outside.txt"), "precious");
    EXPECT_EQ(scratch.Read("Levels/5/levelData.txt"), ObjectFileWriter::Compose(false, records));
}

}  // namespace
