#pragma once
#include <string>
#include <vector>

#include "engine/String.h"
#include "engine/platform/Platform.h"

/// Which folders under "Levels/" the level browser offers, and in which order.
class LevelListing {
public:
    /// The guide and template folder shipped for level authors; never a level.
    static constexpr const char* kGuideFolder = "For_Map_Makers";

    /// The level folders among `entries` (the listing of "Levels/"): folders only, never the
    /// guide folder, only names a level folder accepts and that are valid UTF-8. The campaign
    /// folders "1" to `campaignCount` come first in number order, then the rest in byte order.
    static std::vector<String> Order(const std::vector<DirectoryEntry>& entries, int campaignCount);
    /// n when `name` is exactly the campaign folder "n" with 1 <= n <= `campaignCount`, else 0.
    static int CampaignNumber(const String& name, int campaignCount);
    /// The folder name decoded from the file system's UTF-8 into `name`. False when the bytes
    /// are not UTF-8 that encodes back to themselves (such a folder could not be opened again).
    static bool DecodeName(const std::string& bytes, String& name);
};
