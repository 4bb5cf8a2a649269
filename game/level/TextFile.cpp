#include "game/level/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

bool TextFile::IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool TextFile::ReadAll(const std::string& path, std::string& text) {
    if (!IsRegularFile(path)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::string result;
    char buffer[65536];
    bool ok = true;
    while (true) {
        size_t got = std::fread(buffer, 1, sizeof buffer, file);
        result.append(buffer, got);
        if (result.size() > kMaxFileBytes) {
            ok = false;
            break;
        }
        if (got < sizeof buffer) {
            ok = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    if (ok) text = std::move(result);
    return ok;
}

bool TextFile::ReadFirstLine(const std::string& path, std::string& line) {
    if (!IsRegularFile(path)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::string result;
    int c = 0;
    while (result.size() < kMaxLineBytes && (c = std::fgetc(file)) != EOF && c != '\n') {
        result += static_cast<char>(c);
    }
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) return false;
    if (!result.empty() && result.back() == '\r') result.pop_back();
    line = std::move(result);
    return true;
}

bool TextFile::CanOpen(const std::string& path) {
    if (!IsRegularFile(path)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

bool TextFile::WriteAndSync(const std::string& path, const std::string& content) {
    // A fresh file only: a stale temporary, or a link planted under its name, is never
    // written through.
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        close(descriptor);
        return false;
    }
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    ok = std::fflush(file) == 0 && ok;
    // The rename must not reach the disk before the bytes it publishes.
    ok = ok && fsync(descriptor) == 0;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

void TextFile::SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const char* folderName = folder.empty() ? "." : folder.c_str();
    int descriptor = open(folderName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

bool TextFile::Replace(const std::string& path, const std::string& content) {
    std::string temporary = path + ".tmp";
    std::error_code error;
    std::filesystem::remove(temporary, error);
    if (!WriteAndSync(temporary, content)) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    SyncFolderOf(path);
    return true;
}
