#pragma once
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

/// A throw-away runtime folder for a screen test: its Resources/ links the built game's
/// picture folders and holds its own progress and settings files, so a test never
/// changes the real ones. The test runs with it as the working folder.
class MenuTestFolder {
public:
    MenuTestFolder();
    ~MenuTestFolder();
    MenuTestFolder(const MenuTestFolder&) = delete;
    MenuTestFolder& operator=(const MenuTestFolder&) = delete;

    /// Writes `text` to Resources/<name> exactly as given.
    void WriteResource(const std::string& name, const std::string& text) const;
    /// The whole content of Resources/<name>; empty when missing.
    std::string ReadResource(const std::string& name) const;
    std::filesystem::path ResourcePath(const std::string& name) const;
    const std::filesystem::path& Root() const { return m_Root; }

private:
    TempFolder m_Folder{"korvel-menu"};
    std::filesystem::path m_Root;
    std::filesystem::path m_PreviousWorkingFolder;
};
