#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

/// A throw-away runtime folder for level play: Resources/ links every picture, sound and
/// folder of the built game but keeps its own progress and settings files; Levels/ links
/// the built-in levels (for their songs) and holds copies of the fixture levels, so tests
/// may write their best scores. It is the working folder while it lives.
class LevelTestFolder {
public:
    LevelTestFolder() {
        namespace fs = std::filesystem;
        m_Root = m_Folder.Path();
        fs::create_directories(m_Root / "Resources");
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(KORVEL_GAME_DIR) / "Resources")) {
            std::string name = entry.path().filename().string();
            if (name == "maxlevel.txt" || name == "settings.txt") continue;
            fs::create_symlink(entry.path(), m_Root / "Resources" / name);
        }
        Write("Resources/maxlevel.txt", "1");
        fs::create_directories(m_Root / "Levels");
        fs::path fixtures = fs::path(KORVEL_FIXTURES_DIR) / "levels";
        for (const fs::directory_entry& entry : fs::directory_iterator(fixtures))
            fs::copy(entry.path(), m_Root / "Levels" / entry.path().filename(), fs::copy_options::recursive);
        // A fixture wins over a game level of the same name.
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(KORVEL_GAME_DIR) / "Levels")) {
            fs::path link = m_Root / "Levels" / entry.path().filename();
            if (!fs::exists(link)) fs::create_directory_symlink(entry.path(), link);
        }
        m_PreviousWorkingFolder = fs::current_path();
        fs::current_path(m_Root);
    }
    ~LevelTestFolder() {
        std::error_code ignored;
        std::filesystem::current_path(m_PreviousWorkingFolder, ignored);
    }
    LevelTestFolder(const LevelTestFolder&) = delete;
    LevelTestFolder& operator=(const LevelTestFolder&) = delete;

    /// Writes `content` to the relative path exactly as given, making its folders.
    void Write(const std::string& path, const std::string& content) const {
        std::filesystem::path full = m_Root / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream file(full, std::ios::binary | std::ios::trunc);
        file << content;
    }
    /// The whole file, or "<missing>".
    std::string Read(const std::string& path) const {
        std::ifstream file(m_Root / path, std::ios::binary);
        if (!file) return "<missing>";
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    /// A copy of the fixture level `fixture` under Levels/`name`.
    void CopyLevel(const std::string& fixture, const std::string& name) const {
        std::filesystem::copy(m_Root / "Levels" / fixture, m_Root / "Levels" / name,
                              std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& Root() const { return m_Root; }

private:
    TempFolder m_Folder{"korvel-play"};
    std::filesystem::path m_Root;
    std::filesystem::path m_PreviousWorkingFolder;
};
