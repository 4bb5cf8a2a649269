/*
 * Runs the built level checker as a separate program and judges it by its exit code and its
 * printed report. Broken fixture levels must give 1 and name each expected problem, a clean one
 * must give 0, and a call without a level must give 2. The levels in the game folder go through
 * the same helper and must come out with 0, so a mistake in their data fails here too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {
// `exitCode` stays -1 when the checker could not be run or did not exit normally, which matches
// none of the codes the tests expect.
struct CheckResult {
    int exitCode = -1;
    std::string output;
};

// Runs the checker as a map maker does, on a folder path, against the built game.
CheckResult RunLevelCheck(const std::string& target) {
    // The quotes keep paths with spaces whole in the shell. Joining stderr to stdout lets the
    // tests search everything the checker prints in one string.
    std::string command = std::string("'") + KORVEL_LEVEL_CHECK + "' --game-dir '" + KORVEL_GAME_DIR + "' '" +
                          target + "' 2>&1";
    CheckResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    // A line longer than 511 characters arrives in several pieces, which appending joins again.
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), int(buffer.size()), pipe)) result.output += buffer.data();
    // Closing waits for the checker to end and gives a wait status, not the exit code itself. It
    // comes after the reading, so the checker can write its whole report first.
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Only builds the path: the folder need not exist, which the missing folder test relies on.
std::string Fixture(const std::string& name) {
    return std::string(KORVEL_FIXTURES_DIR) + "/levelcheck/" + name;
}

// Each fragment is searched for on its own, so their order and any further lines in the report do
// not matter.
struct BrokenCase {
    const char* name;
    const char* fixture;
    std::vector<std::string> expected;  // fragments of the report, each with its file and line
};

class LevelCheckBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(LevelCheckBroken, NamesTheProblemWithItsFileAndLine) {
    CheckResult result = RunLevelCheck(Fixture(GetParam().fixture));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    for (const std::string& fragment : GetParam().expected)
        EXPECT_NE(result.output.find(fragment), std::string::npos) << "missing: " << fragment << "\n"
                                                                   << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelCheckBroken,
    testing::Values(
        BrokenCase{"NoExit", "no_exit", {"no_exit/levelData.txt: no exit"}},
        BrokenCase{"ExitWalledOff",
                   "walled_exit",
                   {"walled_exit/levelData.txt:3: the exit at (340, 150) cannot be reached from the start"}},
        BrokenCase{"LoopOfTwoPoints",
                   "two_point_loop",
                   {"two_point_loop/hit.svg:2: loop 2 (starting at (200, 100)) has 2 points"}},
        BrokenCase{"MissingTexture",
                   "missing_texture",
                   {"missing_texture/levelData.txt:4: texture missing: sofa.png", "IMAGE LOADING ERROR"}},
        BrokenCase{"UnsafeNames",
                   "unsafe_name",
                   {"unsafe_name/levelData.txt:4: unsafe texture name \"../../Resources/Textures/std_crate\"",
                    "unsafe_name/nextLevel.txt:1: unsafe: \"../outside\""}},
        BrokenCase{"MisplacedAndSkipped",
                   "misplaced",
                   {"misplaced/levelData.txt:4: barrel at (500, 150) lies outside the outline",
                    "misplaced/levelData.txt:5: crate at (395, 150) is stuck in a wall",
                    "misplaced/levelData.txt:6: pistol enemy at (140, 100) lies outside the outline",
                    "misplaced/levelData.txt:7: record skipped"}}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(LevelCheck, CleanFixtureGivesZeroAndSaysSo) {
    CheckResult result = RunLevelCheck(Fixture("clean"));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("clean: clean"), std::string::npos) << result.output;
}

TEST(LevelCheck, MissingFolderAndMissingFilesAreProblems) {
    EXPECT_EQ(RunLevelCheck(Fixture("no_such_level")).exitCode, 1);
    // The fixture levels of the level tests lack the ground image or the best score.
    CheckResult result = RunLevelCheck(std::string(KORVEL_FIXTURES_DIR) + "/levels/markers");
    EXPECT_EQ(result.exitCode, 1);
    // Both problems must come from one run: a missing image must not keep the checker from reading
    // the level's records.
    EXPECT_NE(result.output.find("markers/ground.png: missing"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("markers/levelData.txt:11: record skipped: marker id 12"), std::string::npos)
        << result.output;
}

TEST(LevelCheck, UsageErrorWithoutALevel) {
    std::string command = std::string("'") + KORVEL_LEVEL_CHECK + "' > /dev/null 2>&1";
    int status = std::system(command.c_str());
    // `std::system` also returns a wait status, so the 2 has to be taken out of it. The output is
    // thrown away because only the code is tested.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
}  // namespace

namespace {
class CampaignLevelCheck : public testing::TestWithParam<std::string> {};

TEST_P(CampaignLevelCheck, IsClean) {
    CheckResult result = RunLevelCheck(std::string(KORVEL_GAME_DIR) + "/Levels/" + GetParam());
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLevelCheck,
                         testing::Values("1", "2", "3", "4", "5", "6", "7", "8", "9",
                                         "For_Map_Makers/template"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names cannot hold a slash, so the template's path is replaced
                             // by a plain word. A numbered level gets a prefix: "3" becomes
                             // "Level3".
                             std::string name =
                                 info.param == "For_Map_Makers/template" ? "Template" : info.param;
                             return name == "Template" ? name : "Level" + name;
                         });
}  // namespace
