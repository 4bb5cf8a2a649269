/*
 * Runs the level shot tool as a separate program and reads back the PNG cards it writes. Two cards
 * of one level, taken from different places, are compared by size and by a sample of their
 * colours, so no reference picture is needed.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {
namespace fs = std::filesystem;

struct Card {
    int width = 0, height = 0;
    std::set<uint32_t> colours;
};

// An image that cannot be loaded gives a card of size 0 with no colours, which fails the size
// checks.
Card ReadCard(const fs::path& png) {
    Card card;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return card;
    // One fixed 32-bit format lets the pixels be read as `uint32_t` whatever format the PNG loads
    // in.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    card.width = surface->w;
    card.height = surface->h;
    // Every seventh pixel each way is enough: a 512 x 341 card gives 74 x 49 samples. `pitch`
    // counts bytes, hence the division by 4.
    for (int y = 0; y < surface->h; y += 7)
        for (int x = 0; x < surface->w; x += 7)
            card.colours.insert(static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]);
    SDL_FreeSurface(surface);
    return card;
}

int Shoot(const std::string& level, const std::string& at, const fs::path& card) {
    std::string command = std::string("'") + KORVEL_LEVEL_SHOT + "' --game-dir '" + KORVEL_GAME_DIR +
                          "' --seconds 0.2 --zoom 1.5 --at " + at + " --thumbnail '" + card.string() + "' " +
                          level + " > /dev/null 2>&1";
    return WEXITSTATUS(std::system(command.c_str()));
}

TEST(LevelShot, DrawsTheBrowserCardFromWhatThePlayerSees) {
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("korvel_shot_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_EQ(Shoot("1", "900,520", folder / "storeroom.png"), 0);
    ASSERT_EQ(Shoot("1", "1400,520", folder / "hall.png"), 0);
    Card storeroom = ReadCard(folder / "storeroom.png"), hall = ReadCard(folder / "hall.png");
    EXPECT_EQ(storeroom.width, 512);
    EXPECT_EQ(storeroom.height, 341);
    EXPECT_GT(storeroom.colours.size(), 50u) << "a level, not a blank card";
    EXPECT_NE(storeroom.colours, hall.colours) << "the card follows where the player stands";
    EXPECT_NE(Shoot("no_such_level", "0,0", folder / "none.png"), 0);
    fs::remove_all(folder);
}
}  // namespace
