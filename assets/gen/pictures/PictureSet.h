#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

/// Every picture the generator has painted, by its path under the runtime folder
/// (for instance "Resources/Textures/std_crate.png"), in the order they were added.
class PictureSet {
public:
    struct Entry {
        std::string path;
        Canvas picture;
    };

    void Add(const std::string& path, Canvas picture);
    const std::vector<Entry>& Entries() const { return entries; }
    /// The picture at a path, or null.
    const Canvas* Find(const std::string& path) const;
    /// Encodes every picture and writes the ones whose bytes changed. False if any failed.
    bool WriteAll(const std::filesystem::path& outDir) const;

private:
    std::vector<Entry> entries;
};
