// The generator paints the same bytes every time it runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Keys are paths relative to root, so two trees in different folders line up name by name, and the
// map's sorted order hides the order in which the file system lists entries. A missing root makes
// the directory iterator throw, which is why callers check the generator's status first.
std::map<std::string, std::vector<char>> ReadTree(const fs::path& root) {
    std::map<std::string, std::vector<char>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

// Hands back the raw status of std::system, where 0 means success. Each path is quoted so that
// spaces in it survive the shell.
int RunGenerator(const fs::path& out) {
    std::string command = std::string("\"") + KORVEL_ASSETGEN + "\" --source \"" + KORVEL_ASSETS_SOURCE +
                          "\" --out \"" + out.string() + "\" --only pictures";
    return std::system(command.c_str());
}

class TemporaryFolder {
public:
    // The process id keeps parallel runs (two build folders, ctest -j) out of each other's way.
    explicit TemporaryFolder(const std::string& name)
        : path(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        // Leaves the folder absent, not empty, so the generator starts with nothing from an
        // earlier process that had the same id.
        fs::remove_all(path);
    }
    ~TemporaryFolder() { fs::remove_all(path); }
    fs::path path;
};
}  // namespace

TEST(PictureDeterminism, TwoRunsWriteIdenticalBytes) {
    // The process id is the same for both folders, so the names have to differ or one tree would
    // be compared with itself.
    TemporaryFolder first("korvel_pictures_a"), second("korvel_pictures_b");
    ASSERT_EQ(RunGenerator(first.path), 0);
    ASSERT_EQ(RunGenerator(second.path), 0);
    auto a = ReadTree(first.path), b = ReadTree(second.path);
    // Two runs that both wrote nothing would also match, so a minimum count comes first.
    EXPECT_GT(a.size(), 55u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(b.count(name));
        EXPECT_FALSE(bytes.empty());
        EXPECT_TRUE(bytes == b.at(name));
    }
}

TEST(PictureDeterminism, DefaultTextsAreWrittenOnlyWhenMissing) {
    TemporaryFolder folder("korvel_pictures_texts");
    ASSERT_EQ(RunGenerator(folder.path), 0);
    fs::path settings = folder.path / "Resources" / "settings.txt";
    std::ifstream in(settings, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, "music\nfx\nqwerty\n");
    // A player's own settings and progress survive the next build.
    { std::ofstream(settings, std::ios::binary | std::ios::trunc) << "\nfx\nazerty\n"; }
    { std::ofstream(folder.path / "Resources" / "maxlevel.txt", std::ios::binary | std::ios::trunc) << "5"; }
    ASSERT_EQ(RunGenerator(folder.path), 0);
    // Looked up with operator[] below, so a file that is gone reads as an empty string and fails
    // the comparison instead of throwing.
    auto files = ReadTree(folder.path);
    EXPECT_EQ(std::string(files["Resources/settings.txt"].begin(), files["Resources/settings.txt"].end()),
              "\nfx\nazerty\n");
    EXPECT_EQ(std::string(files["Resources/maxlevel.txt"].begin(), files["Resources/maxlevel.txt"].end()),
              "5");
    EXPECT_EQ(std::string(files["Resources/alllevels.txt"].begin(), files["Resources/alllevels.txt"].end()),
              "9");
}
