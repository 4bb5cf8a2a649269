// The campaign levels as the generator writes them: every file the game opens, the chain
// from level 1 to the ending, outlines the physics takes whole, and a rebuild that keeps
// what players and authors wrote.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/ChainLoopVertices.h"
#include "engine/physics/SVGParser.h"

namespace {
namespace fs = std::filesystem;

// The order counts: the chain test compares the levels it visits with this list, element by
// element.
const std::vector<std::string> kCampaign = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Binary mode keeps each byte as stored, which the rebuild test relies on. A file that cannot be
// opened gives an empty string, so a missing file shows up as a failed comparison in the tests.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Keys are paths relative to `root`, so trees in different folders can be compared name by name.
// Directories themselves get no entry.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = ReadText(entry.path());
    return files;
}

struct PictureSize {
    int width = 0, height = 0;
};

// A picture that is missing or cannot be decoded measures 0 x 0, which fails the size checks of
// the callers without a separate load check.
PictureSize SizeOf(const fs::path& png) {
    SDL_Surface* surface = IMG_Load(png.string().c_str());
    if (!surface) return {};
    PictureSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

// The texture names of the Custom and HiddenBitmap records of an object file.
std::set<std::string> TexturesNamedIn(const std::string& objectFile) {
    std::set<std::string> names;
    // Group 2 is the text between the brackets: `<Custom id=[fan]` gives "fan". Group 1 only
    // chooses the record type. The set folds repeated uses of a texture into one name.
    std::regex record("<(Custom|HiddenBitmap) id=\\[([^\\]]*)\\]");
    for (std::sregex_iterator it(objectFile.begin(), objectFile.end(), record), end; it != end; ++it)
        names.insert((*it)[2]);
    return names;
}

// Plain text search, so the brackets in a prefix need no escaping. A prefix that includes the
// closing bracket matches one id exactly: "<Dummy id=[2]" does not count id 20.
int CountRecords(const std::string& objectFile, const std::string& prefix) {
    int count = 0;
    for (size_t at = objectFile.find(prefix); at != std::string::npos; at = objectFile.find(prefix, at + 1))
        ++count;
    return count;
}

// The authored level files, not the generated ones, so tests that use only these need no generator
// run.
fs::path Source(const std::string& name) {
    return fs::path(KORVEL_ASSETS_SOURCE) / "levels" / name;
}

// One generator run of the level part into a private folder, shared by the tests below.
class CampaignLevels : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time out of each other's folder;
        // the removal below clears what an earlier process with the same id may have left.
        s_Out = fs::temp_directory_path() / ("korvel_campaign_" + std::to_string(::getpid()));
        fs::remove_all(s_Out);
        s_ExitCode = RunGenerator(s_Out);
    }
    static void TearDownTestSuite() { fs::remove_all(s_Out); }
    // The quotes let the paths contain spaces. The result is the raw status of std::system, so
    // compare it only with 0, which means success.
    static int RunGenerator(const fs::path& out) {
        std::string command = std::string("\"") + KORVEL_ASSETGEN + "\" --source \"" + KORVEL_ASSETS_SOURCE +
                              "\" --out \"" + out.string() + "\" --only levels";
        return std::system(command.c_str());
    }
    static fs::path Level(const std::string& name) { return s_Out / "Levels" / name; }

    static inline fs::path s_Out;
    // Stays -1 until the generator has run, so the assertion that opens each fixture test cannot
    // pass by default.
    static inline int s_ExitCode = -1;
};

TEST_F(CampaignLevels, EveryLevelHasTheFilesTheGameOpens) {
    // Without a successful run every check below would fail for the same reason, so the test stops
    // here.
    ASSERT_EQ(s_ExitCode, 0);
    for (const std::string& name : kCampaign) {
        SCOPED_TRACE("level " + name);
        for (const char* file : {"hit.svg", "levelData.txt", "ground.png", "highScore.txt", "nextLevel.txt",
                                 "levelTitle.txt", "thumbnail.png"})
            EXPECT_TRUE(fs::is_regular_file(Level(name) / file)) << file;
        EXPECT_FALSE(fs::exists(Level(name) / "look.txt")) << "the painting recipe stays with the generator";
        // The whole file is the single digit; a trailing newline would fail.
        EXPECT_EQ(ReadText(Level(name) / "highScore.txt"), "0");
        // find_first_not_of gives npos for a blank title and also for a missing file, which reads
        // as empty.
        EXPECT_NE(ReadText(Level(name) / "levelTitle.txt").find_first_not_of(" \n"), std::string::npos);

        PictureSize ground = SizeOf(Level(name) / "ground.png");
        EXPECT_GE(ground.width, 1200);
        EXPECT_LE(ground.width, 2400);
        EXPECT_GE(ground.height, 900);
        EXPECT_LE(ground.height, 1800);
        PictureSize thumbnail = SizeOf(Level(name) / "thumbnail.png");
        EXPECT_EQ(thumbnail.width, 512);
        EXPECT_EQ(thumbnail.height, 341);

        for (const std::string& texture : TexturesNamedIn(ReadText(Level(name) / "levelData.txt"))) {
            SCOPED_TRACE(texture);
            PictureSize size = SizeOf(Level(name) / (texture + ".png"));
            EXPECT_GT(size.width, 0);
            EXPECT_GT(size.height, 0);
            // An animated overlay's frames divide its picture evenly.
            if (fs::exists(Level(name) / (texture + ".txt"))) {
                // atoi gives 0 when the text does not start with a number, and the assertion below
                // then stops before the divisions by it. Example: a strip 192 wide with frames of
                // 48 leaves remainder 0 and has 4 frames; a single frame would not be an
                // animation.
                int frameWidth = std::atoi(ReadText(Level(name) / (texture + ".txt")).c_str());
                ASSERT_GT(frameWidth, 0);
                EXPECT_EQ(size.width % frameWidth, 0);
                EXPECT_GT(size.width / frameWidth, 1);
            }
        }
    }
}

TEST_F(CampaignLevels, NextLevelsChainOneToNineThenTheEnding) {
    ASSERT_EQ(s_ExitCode, 0);
    std::string name = "1";
    std::vector<std::string> visited;
    // The limit ends a chain that loops or breaks off without reaching "0"; its 20 names then
    // differ from the nine expected.
    while (name != "0" && visited.size() < 20) {
        visited.push_back(name);
        // The file's text is used unchanged as the next folder name and compared with "0", so it
        // must hold the name alone, with no newline.
        name = ReadText(Level(name) / "nextLevel.txt");
    }
    EXPECT_EQ(visited, kCampaign);
}

TEST(CampaignLevelSources, OutlinesAreClosedStraightLoopsThePhysicsTakesWhole) {
    for (const std::string& name : kCampaign) {
        SCOPED_TRACE("level " + name);
        std::string svg = ReadText(Source(name) / "hit.svg");
        // The match refers into `svg`, so that string has to outlive it. The space before d= in
        // the pattern keeps an id="..." attribute from matching.
        std::smatch path;
        ASSERT_TRUE(std::regex_search(svg, path, std::regex(" d=\"([^\"]*)\"")));
        std::string data = path[1];
        // H and V are refused as well, although they draw straight lines.
        EXPECT_EQ(data.find_first_of("CcSsQqTtAaHhVv"), std::string::npos) << "straight segments only";
        // Each subpath ends in Z: as many closes as moves, and the data ends closed.
        EXPECT_EQ(std::count(data.begin(), data.end(), 'M'), std::count(data.begin(), data.end(), 'Z'));
        EXPECT_EQ(data.substr(data.find_last_not_of(" \n")), "Z");

        std::vector<std::string> messages;
        std::vector<SVGPathReader::PointList> chains;
        SVGParser parser([&](const std::string& message) { messages.push_back(message); });
        std::string joined;
        for (char c : svg)
            if (c != '\n') joined += c;
        ASSERT_TRUE(parser.ParseGeometryText(joined, "hit.svg", chains));
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.empty()) << messages.front();
        ASSERT_FALSE(chains.empty());
        for (const SVGPathReader::PointList& chain : chains) {
            std::vector<b2Vec2> vertices;
            EXPECT_TRUE(ChainLoopVertices::Prepare(chain, vertices));
            EXPECT_EQ(vertices.size(), chain.size()) << "no point is dropped as a duplicate";
        }
    }
}

TEST(CampaignLevelSources, EachLevelTeachesItsOwnIdea) {
    struct Idea {
        const char* level;
        const char* record;  // a record that level cannot do without
    };
    // A level may have several rows, and each must be found by itself: level 8 needs all four of
    // its records. A prefix that stops at the opening bracket accepts any id.
    const Idea ideas[] = {{"1", "<Crate id=["},   {"2", "<Barrel id=[0]"},     {"3", "<Dummy id=[2]"},
                          {"4", "<Dummy id=[6]"}, {"4", "<Dummy id=[7]"},      {"5", "<Dummy id=[9]"},
                          {"6", "<Dummy id=[8]"}, {"7", "<HiddenBitmap id=["}, {"7", "<Dummy id=[3]"},
                          {"8", "<Dummy id=[9]"}, {"8", "<Dummy id=[8]"},      {"8", "<HiddenBitmap id=["},
                          {"8", "<Dummy id=[6]"}, {"9", "<Dummy id=[2]"}};
    for (const Idea& idea : ideas)
        EXPECT_GT(CountRecords(ReadText(Source(idea.level) / "levelData.txt"), idea.record), 0)
            << "level " << idea.level << " lacks " << idea.record;
    // The first level has no blades, antlions or zombies yet.
    std::string first = ReadText(Source("1") / "levelData.txt");
    // An unreadable file would also count 0 here, but the crate row for level 1 above reads the
    // same file and would fail.
    for (const char* later : {"<Dummy id=[6]", "<Dummy id=[7]", "<Dummy id=[8]", "<Dummy id=[9]"})
        EXPECT_EQ(CountRecords(first, later), 0) << later;
    // The finale overcharges the device: the line right after the header.
    std::string finale = ReadText(Source("9") / "levelData.txt");
    // 13 is the length of "<OverCharge>" plus its newline, so the tag must fill the second line
    // exactly.
    EXPECT_EQ(finale.substr(finale.find('\n') + 1, 13), "<OverCharge>\n");
}

TEST_F(CampaignLevels, RebuildingKeepsScoresAndEditsAndRepeatsEverythingElse) {
    ASSERT_EQ(s_ExitCode, 0);
    fs::path again = s_Out.string() + "_again";
    // fs::copy with these options reports an error on a file that already exists, so a leftover
    // folder has to go first.
    fs::remove_all(again);
    // The edits are made in a copy because the other tests share s_Out.
    fs::copy(s_Out, again, fs::copy_options::recursive);
    { std::ofstream(again / "Levels/3/highScore.txt", std::ios::binary | std::ios::trunc) << "4200"; }
    {
        // The stream is a temporary, closed at the end of the statement, so the added line is on
        // disk before the generator runs.
        std::ofstream(again / "Levels/3/levelData.txt", std::ios::binary | std::ios::app)
            << "<Crate id=[0] x=[1.00] y=[2.00] rot=[0.00] />\n";
    }
    // Level 4 covers the opposite case to level 3: files that are gone must be made again, the
    // score starting at "0".
    fs::remove(again / "Levels/4/ground.png");
    fs::remove(again / "Levels/4/highScore.txt");
    ASSERT_EQ(RunGenerator(again), 0);
    auto first = ReadTree(s_Out), second = ReadTree(again);
    // operator[] adds an empty entry for a missing file, so its absence appears as a failed
    // comparison.
    EXPECT_EQ(second["Levels/3/highScore.txt"], "4200");
    EXPECT_NE(second["Levels/3/levelData.txt"].find("x=[1.00] y=[2.00]"), std::string::npos);
    EXPECT_EQ(second["Levels/4/highScore.txt"], "0");
    for (const auto& [name, bytes] : first) {
        // These two were changed on purpose above. Everything else must match, including the
        // repainted ground of level 4.
        if (name == "Levels/3/highScore.txt" || name == "Levels/3/levelData.txt") continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(second.count(name));
        // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary pictures, as
        // EXPECT_EQ would.
        EXPECT_TRUE(bytes == second[name]) << "the generator paints the same bytes every run";
    }
    fs::remove_all(again);
}
}  // namespace
