/*
 * Gives a test its own working folder, with helpers to write, read and list files there. The
 * constructor moves the process into a temporary folder and the destructor moves it back, so in
 * between relative paths resolve there, both in these helpers and in the code under test. The
 * working folder belongs to the whole process, so scratch folders alive at the same time must end
 * in reverse order of creation.
 */
#include "ScratchFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

ScratchFolder::ScratchFolder() : m_PreviousWorkingFolder(std::filesystem::current_path()) {
    std::filesystem::current_path(m_Folder.Path());
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the program. This body runs before m_Folder is destroyed, so the
    // process has left the folder by then.
    std::error_code error;
    std::filesystem::current_path(m_PreviousWorkingFolder, error);
}

void ScratchFolder::MakeParentFolders(const std::string& path) const {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name such as "a.txt" has an empty parent path, which is no folder to create.
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

void ScratchFolder::Write(const std::string& path, const std::string& content) const {
    MakeParentFolders(path);
    // The stream is a temporary that closes at the end of this statement, so the content is
    // written out before Write returns.
    std::ofstream(path, std::ios::binary) << content;
}

std::string ScratchFolder::Read(const std::string& path) const {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "<missing>";
    std::ostringstream text;
    // An empty file sets the fail bit on text, but str() still returns "", which stays distinct
    // from "<missing>".
    text << file.rdbuf();
    return text.str();
}

bool ScratchFolder::Exists(const std::string& path) const {
    return std::filesystem::exists(path);
}

std::string ScratchFolder::ListFolder(const std::string& path) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so sorting is what lets tests compare the result
    // with a fixed string. An empty folder gives "".
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

void ScratchFolder::WritePng(const std::string& path, int width, int height) const {
    MakeParentFolders(path);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) throw std::runtime_error("no surface");
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 40, 255));
    // The result is kept until the surface is freed, so that the throw below does not leak it.
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + path);
}

namespace {
void PutLittleEndian(std::string& bytes, uint32_t value, int size) {
    // Appends the lowest byte first: 44100 is 0xAC44, so with size 4 it becomes 44 AC 00 00.
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}
}  // namespace

void ScratchFolder::WriteWav(const std::string& path, int frames) const {
    std::string bytes = "RIFF";
    uint32_t dataSize = static_cast<uint32_t>(frames) * 2;
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header minus 8 is 36, plus 2
    // bytes for each mono 16-bit frame.
    PutLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);          // PCM
    PutLittleEndian(bytes, 1, 2);          // mono
    PutLittleEndian(bytes, 44100, 4);      // sample rate
    PutLittleEndian(bytes, 44100 * 2, 4);  // byte rate
    PutLittleEndian(bytes, 2, 2);          // block align
    PutLittleEndian(bytes, 16, 2);         // bits
    bytes += "data";
    PutLittleEndian(bytes, dataSize, 4);
    // Makes a square wave that flips between -2048 and 2048 every 50 frames. A full period is 100
    // frames, or 441 Hz at this sample rate.
    for (int i = 0; i < frames; ++i) PutLittleEndian(bytes, (i / 50) % 2 ? 0x0800 : 0xF800, 2);
    Write(path, bytes);
}
