#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "MenuTestFolder.h"

/// A screen test folder with a "Levels/" of its own: level folders made by the test, each
/// with an optional title and the fixture thumbnail, and the built game's padlock picture.
class LevelsTestFolder : public MenuTestFolder {
public:
    LevelsTestFolder() {
        std::filesystem::create_directories(LevelsPath());
        // The padlock lies loose in Resources/, beside the progress files the test owns.
        std::filesystem::create_symlink(std::filesystem::path(KORVEL_GAME_DIR) / "Resources" / "locked.png",
                                        ResourcePath("locked.png"));
    }

    std::filesystem::path LevelsPath() const { return Root() / "Levels"; }
    /// Makes Levels/<name>/ with levelTitle.txt when `title` is given, and thumbnail.png unless
    /// `withThumbnail` is false.
    void AddLevel(const std::string& name, const char* title = nullptr, bool withThumbnail = true) const {
        std::filesystem::path folder = LevelsPath() / name;
        std::filesystem::create_directories(folder);
        if (title) std::ofstream(folder / "levelTitle.txt", std::ios::binary) << title;
        if (withThumbnail)
            std::filesystem::copy_file(
                std::filesystem::path(KORVEL_FIXTURES_DIR) / "browser" / "thumbnail.png",
                folder / "thumbnail.png");
    }
    /// Levels "1" to "count" without thumbnails (cheap to open).
    void AddCampaign(int count, bool withThumbnails = false) const {
        for (int n = 1; n <= count; ++n) AddLevel(std::to_string(n), nullptr, withThumbnails);
    }
    /// Sets the two progress files; a null text removes the file.
    void SetProgress(const char* maxLevel, const char* allLevels) const {
        std::filesystem::remove(ResourcePath("maxlevel.txt"));
        std::filesystem::remove(ResourcePath("alllevels.txt"));
        if (maxLevel) WriteResource("maxlevel.txt", maxLevel);
        if (allLevels) WriteResource("alllevels.txt", allLevels);
    }
};
