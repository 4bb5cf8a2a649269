/*
 * Builds the folder tree, makes it the working folder and goes back to the previous one on
 * destruction. The working folder belongs to the whole process, so objects whose lives overlap
 * must be destroyed in reverse order of creation.
 */
#include "MenuTestFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

MenuTestFolder::MenuTestFolder() : m_Root(m_Folder.Path()) {
    fs::create_directories(m_Root / "Resources");
    // Only the folders are shared; the text files the screens read and write stay private.
    fs::path gameResources = fs::path(KORVEL_GAME_DIR) / "Resources";
    for (const fs::directory_entry& entry : fs::directory_iterator(gameResources)) {
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), m_Root / "Resources" / entry.path().filename());
    }
    m_PreviousWorkingFolder = fs::current_path();
    fs::current_path(m_Root);
}

MenuTestFolder::~MenuTestFolder() {
    // The error_code overload reports failure without throwing, which would end the program here.
    // m_Folder is destroyed after this body, when the process has left it.
    std::error_code ignored;
    fs::current_path(m_PreviousWorkingFolder, ignored);
}

fs::path MenuTestFolder::ResourcePath(const std::string& name) const {
    return m_Root / "Resources" / name;
}

void MenuTestFolder::WriteResource(const std::string& name, const std::string& text) const {
    std::ofstream file(ResourcePath(name), std::ios::binary | std::ios::trunc);
    file << text;
}

std::string MenuTestFolder::ReadResource(const std::string& name) const {
    std::ifstream file(ResourcePath(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
