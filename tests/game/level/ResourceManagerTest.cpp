/*
 * Checks which picture ResourceManager picks for a name, using files of different widths so that
 * the width tells which one was loaded. The fixture fills a scratch folder with standard textures
 * and a few level folders, and each test then builds its own manager for one level name. The
 * engine's captured log and message boxes show whether a load was silent, logged once or failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "engine/Bitmap.h"
#include "game/level/ResourceManager.h"
#include "support/HeadlessEngine.h"

namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ResourceManagerTest : public ::testing::Test {
protected:
    // The members are ready before this body runs, so the relative paths already land in the
    // scratch folder. The standard pictures must exist before a test constructs a manager, which
    // loads them at once.
    ResourceManagerTest() {
        for (const char* name : ResourceManager::kStandardTextures) {
            scratch.WritePng(std::string("Resources/Textures/") + name + ".png", 2, 2);
        }
        scratch.WritePng("Levels/own/std_crate.png", 8, 4);
        scratch.WritePng("Levels/own/rock.png", 5, 3);
        scratch.WritePng("Levels/plain/ground.png", 1, 1);
        scratch.WritePng("Levels/other/secret.png", 6, 6);
    }

    ScratchFolder scratch;
    HeadlessEngine engine;
};

TEST_F(ResourceManagerTest, TheNineStandardTexturesLoadSilentlyAtConstruction) {
    ResourceManager textures(String("plain"));
    EXPECT_EQ(textures.GetCount(), 9);
    for (const char* name : ResourceManager::kStandardTextures) {
        // There is no level folder named "any", so the bitmap must be one that the constructor
        // loaded. The count below confirms that asking added nothing.
        Bitmap* bitmap = textures.GetBitmap(String("any"), String(name));
        ASSERT_NE(bitmap, nullptr) << name;
        EXPECT_EQ(bitmap->GetFileName(), String("Resources/Textures/") + name + ".png");
    }
    EXPECT_EQ(textures.GetCount(), 9);
    EXPECT_EQ(engine.Log().find("TEXTURE LOADED"), std::string::npos);
}

TEST_F(ResourceManagerTest, ALevelFolderReplacesAStandardTextureWithItsOwn) {
    ResourceManager own(String("own"));
    EXPECT_EQ(own.GetBitmap(String("own"), String("std_crate"))->GetWidth(), 8);
    // Replacement works picture by picture: this level has its own crate but no barrel, so the
    // barrel falls back to the standard one, 2 wide.
    EXPECT_EQ(own.GetBitmap(String("own"), String("std_barrel"))->GetWidth(), 2);
    ResourceManager plain(String("plain"));
    EXPECT_EQ(plain.GetBitmap(String("plain"), String("std_crate"))->GetWidth(), 2);
}

TEST_F(ResourceManagerTest, ALevelNameOutsideTheLevelsFolderGetsTheStandardTextures) {
    scratch.WritePng("own/std_crate.png", 7, 7);  // what "Levels/../own" would reach
    ResourceManager textures(String("../own"));
    EXPECT_EQ(textures.GetBitmap(String("x"), String("std_crate"))->GetWidth(), 2);
}

TEST_F(ResourceManagerTest, ACustomTextureLoadsOnceAndLogsOnce) {
    ResourceManager textures(String("own"));
    Bitmap* first = textures.GetBitmap(String("own"), String("rock"));
    // Loaded textures are found by texture name alone. The folder "elsewhere" does not exist, yet
    // the call returns the same pointer.
    Bitmap* second = textures.GetBitmap(String("elsewhere"), String("rock"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetWidth(), 5);
    EXPECT_EQ(CountOf(engine.Log(), "      |  |-TEXTURE LOADED: rock\n"), 1);
    EXPECT_EQ(CountOf(engine.Log(), "TEXTURE LOADED"), 1);
}

TEST_F(ResourceManagerTest, ATextureNameOutsideTheLevelFolderIsAMissingTexture) {
    ResourceManager textures(String("own"));
    // The secret picture does exist at that path, so the name is what gets refused. The exit
    // arrives as an exception, which lets the test go on to inspect the message box and exit code.
    EXPECT_THROW(textures.GetBitmap(String("own"), String("../other/secret")), PlatformExit);
    ASSERT_EQ(engine.MessageBoxes().size(), 1u);
    EXPECT_EQ(engine.MessageBoxes()[0].text, "IMAGE LOADING ERROR File Levels/own/../other/secret.png");
    EXPECT_EQ(engine.Platform().GetExitCodes(), std::vector<int>{-1});
    EXPECT_EQ(engine.Log().find("TEXTURE LOADED"), std::string::npos);
}

}  // namespace
