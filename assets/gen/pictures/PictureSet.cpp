/*
 * Collects finished pictures by path in memory, then encodes and writes them in the order they
 * were added.
 */
#include "PictureSet.h"

#include <cstdio>

#include "GeneratorContext.h"
#include "PngEncoder.h"

void PictureSet::Add(const std::string& path, Canvas picture) {
    entries.push_back({path, std::move(picture)});
}

const Canvas* PictureSet::Find(const std::string& path) const {
    // If a path was added twice, the first picture is the one found, though WriteAll still handles
    // both.
    for (const Entry& entry : entries)
        if (entry.path == path) return &entry.picture;
    return nullptr;
}

bool PictureSet::WriteAll(const std::filesystem::path& outDir) const {
    bool ok = true;
    for (const Entry& entry : entries) {
        std::vector<uint8_t> bytes = PngEncoder::Encode(entry.picture);
        // An empty encoding counts as a failure. The loop carries on, so one bad picture does not
        // hold back the others.
        if (bytes.empty() || !WriteFileIfChanged(outDir / entry.path, bytes)) {
            std::fprintf(stderr, "korvel_assetgen: cannot write %s\n", entry.path.c_str());
            ok = false;
        }
    }
    return ok;
}
