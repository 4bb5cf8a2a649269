#pragma once
// One scratch file per fuzzing process, written over for every input, for the loaders that
// read files (sounds, pictures). It is removed when the process ends.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {
/// The scratch file's path, made on first use under /tmp with `prefix` in its name.
inline const std::string& ScratchPath(const char* prefix) {
    static const std::string path = [prefix] {
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        int descriptor = mkstemp(pattern.data());
        if (descriptor < 0) abort();
        close(descriptor);
        return pattern;
    }();
    static const bool removedAtExit = std::atexit([] { unlink(path.c_str()); }) == 0;
    (void)removedAtExit;
    return path;
}

/// Writes the input over the scratch file; false when it could not be written whole.
inline bool WriteScratch(const char* prefix, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(ScratchPath(prefix).c_str(), "wb");
    if (!file) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}
}  // namespace fuzz
