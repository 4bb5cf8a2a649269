/*
 * Holds the file and folder services that backends share unless they override them; failures come
 * back as false or empty results.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/RegularFile.h"

bool Platform::CanOpenFile(const std::string& path) {
    std::FILE* file = RegularFile::Open(path, std::numeric_limits<int64_t>::max());
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

std::vector<DirectoryEntry> Platform::ListDirectory(const std::string& path) {
    std::vector<DirectoryEntry> entries;
    std::error_code error;
    // A failed open or step ends the loop and keeps the entries read so far. An error from
    // is_directory does not, since increment overwrites it before the next check.
    for (auto it = std::filesystem::directory_iterator(path, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        entries.push_back({it->path().filename().string(), it->is_directory(error)});
    }
    // Directory iteration has no fixed order. The comparison is by character code, so "B" sorts
    // before "a".
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return entries;
}

std::string Platform::GetExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

// On failure the working directory stays as it was.
void Platform::ChangeToExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return;
    std::error_code error;
    std::filesystem::current_path(base, error);
    SDL_free(base);
}
