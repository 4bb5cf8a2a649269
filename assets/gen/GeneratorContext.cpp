/*
 * Puts finished bytes on disk for the generator. Both public writers first decide whether the
 * target may stay as it is, one by comparing contents and the other by existence alone. Otherwise
 * they share one routine that writes a temporary file and renames it into place.
 */
#include "GeneratorContext.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace {
bool FileHolds(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as different, so a missing target goes on to be written.
    if (!in) return false;
    std::vector<uint8_t> existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return existing == bytes;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Write beside the target and rename over it, so an interrupted run never leaves half a file.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    // The stream's scope has ended, so the temporary file is closed before it is renamed.
    std::filesystem::rename(temporary, path, error);
    return !error;
}
}  // namespace

bool WriteFileIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (FileHolds(path, bytes)) return true;
    return WriteFile(path, bytes);
}

bool WriteFileIfMissing(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (std::filesystem::exists(path)) return true;
    return WriteFile(path, bytes);
}

std::vector<uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }
