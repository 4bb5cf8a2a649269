/*
 * Checks which paths RegularFile agrees to open or read and which Problem it reports for the rest.
 * The fixture fills a temporary folder with ordinary files, a directory, a FIFO and symbolic
 * links, two of them to endless devices; the tests then pass these names to Open and ReadAll with
 * a byte limit. The wording of the problems is tested apart, without the fixture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/RegularFile.h"
#include "support/TempFolder.h"

namespace {
using Problem = RegularFile::Problem;

struct OpenCase {
    const char* name;
    Problem problem;
};

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(m_Folder.File("plain.txt")) << "three\nlines\nhere\n";
        // At 2000 bytes it exceeds the limit of 1000 used below and exactly meets the limit of
        // 2000.
        std::ofstream(m_Folder.File("large.txt")) << std::string(2000, 'x');
        std::filesystem::create_directory(m_Folder.File("folder.txt"));
        ASSERT_EQ(mkfifo(m_Folder.File("fifo.txt").c_str(), 0600), 0);
        // Reading one of these devices to its end would never finish, so they have to be turned
        // away by kind, not by how much was read.
        std::filesystem::create_symlink("/dev/zero", m_Folder.File("zero.txt"));
        std::filesystem::create_symlink("/dev/urandom", m_Folder.File("urandom.txt"));
        std::filesystem::create_symlink(m_Folder.File("plain.txt"), m_Folder.File("link.txt"));
    }
    TempFolder m_Folder;
};
}  // namespace

TEST_F(RegularFileTest, OnlyRegularFilesWithinTheLimitOpen) {
    // A FIFO without a writer would block a plain open for ever: this test would hang.
    const OpenCase cases[] = {{"plain.txt", Problem::None},        {"link.txt", Problem::None},
                              {"missing.txt", Problem::Missing},   {"plain.txt/inside", Problem::Missing},
                              {"folder.txt", Problem::NotRegular}, {"fifo.txt", Problem::NotRegular},
                              {"zero.txt", Problem::NotRegular},   {"urandom.txt", Problem::NotRegular},
                              {"large.txt", Problem::TooLarge}};
    for (const OpenCase& c : cases) {
        // No row expects Unreadable, so a match shows that Open wrote the result, None on success
        // included.
        Problem problem = Problem::Unreadable;
        std::FILE* file = RegularFile::Open(m_Folder.File(c.name), 1000, &problem);
        EXPECT_EQ(problem, c.problem) << c.name;
        EXPECT_EQ(file != nullptr, c.problem == Problem::None) << c.name;
        if (file) std::fclose(file);
    }
}

TEST_F(RegularFileTest, AFileWithoutReadPermissionIsUnreadable) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::string path = m_Folder.File("locked.txt");
    // The text has to be written before the chmod: mode 0 would refuse this open too.
    std::ofstream(path) << "music\n";
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    Problem problem = Problem::None;
    EXPECT_EQ(RegularFile::Open(path, 1000, &problem), nullptr);
    EXPECT_EQ(problem, Problem::Unreadable);
}

TEST_F(RegularFileTest, ReadAllGivesTheBytesOrLeavesTheTargetAlone) {
    std::string bytes = "before";
    EXPECT_TRUE(RegularFile::ReadAll(m_Folder.File("plain.txt"), 1000, bytes));
    EXPECT_EQ(bytes, "three\nlines\nhere\n");
    // The limit is inclusive. The new bytes also replace the 17 from the call before; appending
    // would give 2017.
    EXPECT_TRUE(RegularFile::ReadAll(m_Folder.File("large.txt"), 2000, bytes));
    EXPECT_EQ(bytes.size(), 2000u);

    for (const char* name : {"large.txt", "fifo.txt", "zero.txt", "missing.txt"}) {
        // Reset for each name, so that a target altered by one failure cannot blur the check of
        // the next.
        bytes = "before";
        Problem problem = Problem::None;
        EXPECT_FALSE(RegularFile::ReadAll(m_Folder.File(name), 1000, bytes, &problem)) << name;
        EXPECT_NE(problem, Problem::None) << name;
        EXPECT_EQ(bytes, "before") << name;
    }
}

TEST(RegularFile, ProblemsAreDescribedInWords) {
    EXPECT_STREQ(RegularFile::Describe(Problem::Missing), "missing");
    EXPECT_STREQ(RegularFile::Describe(Problem::NotRegular), "not a regular file");
    EXPECT_STREQ(RegularFile::Describe(Problem::TooLarge), "too large");
    EXPECT_STREQ(RegularFile::Describe(Problem::Unreadable), "unreadable");
}
