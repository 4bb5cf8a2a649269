// The main menu's frames at fixed times, compared with reference pictures rendered by an
// earlier, plainer drawing of the same scene: a faster drawing must look the same.
//
// To render new references (after the menu art changes), run this test with
// KORVEL_WRITE_MENU_REFERENCE=<folder>, look at the pictures, and copy them to
// tests/fixtures/main_menu/. KORVEL_MENU_REFERENCE_DIR compares with another folder (for
// instance references rendered with SDL_RENDER_DRIVER=software).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MenuTestFolder.h"
#include "ScreenHost.h"
#include "ScreenPixels.h"
#include "engine/platform/SdlRenderDevice.h"
#include "game/screens/MainMenu.h"
#include "support/HeadlessEngine.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;
// A person could not tell frames this close apart: the mean difference of each colour
// channel, in 0-255 steps.
constexpr double kMaxMeanChannelDifference = 2.0;

// Moments worth seeing: the opening flash with the glitch band at the top, the selected
// entry's echo with the band mid-scene, the band leaving the scene at the bottom, and a
// quiet frame with neither flash nor band.
constexpr std::array<int, 4> kCheckpointTicks{12, 60, 171, 240};

std::string ReferenceName(int tick) {
    char name[32];
    std::snprintf(name, sizeof name, "tick-%03d.png", tick);
    return name;
}

std::filesystem::path ReferenceFolder() {
    if (const char* folder = std::getenv("KORVEL_MENU_REFERENCE_DIR")) return folder;
    return std::filesystem::path(KORVEL_FIXTURES_DIR) / "main_menu";
}

/// The picture as 0xAARRGGBB pixels; empty when it cannot be read or has another size.
std::vector<uint32_t> LoadReference(const std::filesystem::path& path) {
    std::vector<uint32_t> pixels;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) return pixels;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return pixels;
    if (argb->w == kWidth && argb->h == kHeight) {
        pixels.resize(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y) * argb->pitch);
            std::copy(row, row + kWidth, pixels.begin() + static_cast<ptrdiff_t>(y) * kWidth);
        }
    }
    SDL_FreeSurface(argb);
    return pixels;
}

struct ChannelDifference {
    std::array<double, 3> mean{};  // red, green, blue
    int largest = 0;
};

ChannelDifference CompareFrames(const std::vector<uint32_t>& frame, const std::vector<uint32_t>& reference) {
    std::array<long long, 3> sums{};
    ChannelDifference difference;
    for (size_t i = 0; i < frame.size(); ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            int shift = 16 - 8 * channel;
            int delta = std::abs(int((frame[i] >> shift) & 0xFF) - int((reference[i] >> shift) & 0xFF));
            sums[channel] += delta;
            difference.largest = std::max(difference.largest, delta);
        }
    }
    for (int channel = 0; channel < 3; ++channel)
        difference.mean[channel] = double(sums[channel]) / double(frame.size());
    return difference;
}
}  // namespace

TEST(MainMenuReferenceFrameTest, FramesAtFixedTimesLookLikeTheReferences) {
    MenuTestFolder folder;
    folder.WriteResource("maxlevel.txt", "1");
    HeadlessEngine headless(
        new ScreenHost<MainMenu>([] { return std::make_unique<MainMenu>(); }, kWidth, kHeight));
    const char* writeFolder = std::getenv("KORVEL_WRITE_MENU_REFERENCE");
    int ticksRun = 0;
    for (int tick : kCheckpointTicks) {
        headless.RunTicks(tick - ticksRun);
        ticksRun = tick;
        SCOPED_TRACE("tick " + std::to_string(tick));
        if (writeFolder) {
            std::filesystem::create_directories(writeFolder);
            std::string path = (std::filesystem::path(writeFolder) / ReferenceName(tick)).string();
            ASSERT_TRUE(headless.Engine().GetRenderDevice()->SaveScreenshot(path));
            continue;
        }
        std::vector<uint32_t> reference = LoadReference(ReferenceFolder() / ReferenceName(tick));
        ASSERT_FALSE(reference.empty()) << "no " << kWidth << " x " << kHeight << " reference "
                                        << (ReferenceFolder() / ReferenceName(tick));
        std::vector<uint32_t> frame = RegionPixels(0, 0, kWidth, kHeight);
        ASSERT_EQ(frame.size(), reference.size());
        ChannelDifference difference = CompareFrames(frame, reference);
        std::printf("tick %d: mean difference per channel %.3f %.3f %.3f (of 255), largest %d\n", tick,
                    difference.mean[0], difference.mean[1], difference.mean[2], difference.largest);
        for (double mean : difference.mean) EXPECT_LE(mean, kMaxMeanChannelDifference);
    }
    EXPECT_TRUE(headless.MessageBoxes().empty());
}

TEST(MainMenuReferenceFrameTest, EveryPaintDrawsFortyFiveRandomNumbersWhereverTheGlitchBandIs) {
    // 35 glitch rows and 10 logo trail copies per frame: replays rely on that pace, also in
    // the frames where the band is outside the scene and nothing of it is drawn.
    MenuTestFolder folder;
    folder.WriteResource("maxlevel.txt", "1");
    constexpr int kFrames = 240;  // the band crosses the scene and leaves it
    HeadlessEngine headless(
        new ScreenHost<MainMenu>([] { return std::make_unique<MainMenu>(); }, kWidth, kHeight), 7);
    headless.RunTicks(kFrames);
    int next = GameEngine::Random();
    GameEngine::SeedRandom(7);
    for (int draw = 0; draw < kFrames * 45; ++draw) GameEngine::Random();
    EXPECT_EQ(GameEngine::Random(), next);
}
