/*
 * Turns a raw directory listing into the ordered list of playable level folders. Order drops
 * entries that are not folders, the guide folder, and names that DecodeName or
 * LevelFolder::IsSafeName refuses; CampaignNumber then tags the rest, and that tag decides the
 * sort. Nothing is kept between calls, and a refused entry is left out without a report.
 */
#include "game/screens/LevelListing.h"

#include <algorithm>
#include <climits>

#include "game/level/LevelFolder.h"

namespace {
// Decodes one UTF-8 sequence starting at `i`; false on a malformed start or cut-off tail.
// Overlong forms decode here but fail the round trip in DecodeName.
bool DecodeSequence(const std::string& bytes, size_t& i, wchar_t& out) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    int tail = lead < 0x80           ? 0
               : (lead >> 5) == 0x6  ? 1
               : (lead >> 4) == 0xE  ? 2
               : (lead >> 3) == 0x1E ? 3
                                     : -1;
    // The bytes from `i` on must hold the lead and its whole tail, so the loop below cannot read
    // past the end.
    if (tail < 0 || bytes.size() - i <= static_cast<size_t>(tail)) return false;
    // The mask strips the length bits: for C3 A9 the lead gives C3 & 1F = 3, and (3 << 6) | 29
    // gives E9.
    unsigned long code = tail == 0 ? lead : lead & (0x3F >> tail);
    for (int k = 1; k <= tail; ++k) {
        auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        code = (code << 6) | (next & 0x3F);
    }
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (surrogate || code > 0x10FFFF || code > static_cast<unsigned long>(WCHAR_MAX)) return false;
    out = static_cast<wchar_t>(code);
    i += tail + 1;
    return true;
}
}  // namespace

bool LevelListing::DecodeName(const std::string& bytes, String& name) {
    std::wstring wide;
    for (size_t i = 0; i < bytes.size();) {
        wchar_t c = 0;
        // A zero character would cut the name short at c_str() below.
        if (!DecodeSequence(bytes, i, c) || c == 0) return false;
        wide += c;
    }
    String decoded(wide.c_str());
    if (decoded.ToUtf8() != bytes) return false;
    name = decoded;
    return true;
}

int LevelListing::CampaignNumber(const String& name, int campaignCount) {
    // Only the plain decimal name counts: "01" or "+1" are levels of their own.
    int length = name.GetLength();
    // Nine digits reach 999999999 at most, which a 32-bit int holds.
    if (length == 0 || length > 9 || name.CharAt(0) == L'0') return 0;
    int number = 0;
    for (int i = 0; i < length; ++i) {
        wchar_t c = name.CharAt(i);
        if (c < L'0' || c > L'9') return 0;
        number = number * 10 + (c - L'0');
    }
    // With a count of 20, "21" gives 0 and sorts among the other levels.
    return number <= campaignCount ? number : 0;
}

std::vector<String> LevelListing::Order(const std::vector<DirectoryEntry>& entries, int campaignCount) {
    struct Candidate {
        std::string bytes;
        String name;
        int campaignNumber;
    };
    std::vector<Candidate> candidates;
    for (const DirectoryEntry& entry : entries) {
        if (!entry.isDirectory || entry.name == kGuideFolder) continue;
        String name;
        if (!DecodeName(entry.name, name) || !LevelFolder::IsSafeName(name)) continue;
        candidates.push_back({entry.name, name, CampaignNumber(name, campaignCount)});
    }
    // The unlock rule counts campaign levels by number, so "10" must not slip in before "2".
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        bool aCampaign = a.campaignNumber > 0, bCampaign = b.campaignNumber > 0;
        if (aCampaign != bCampaign) return aCampaign;
        if (aCampaign) return a.campaignNumber < b.campaignNumber;
        // Bytes compare as unsigned, so "100" comes before "21" and capitals before small letters.
        return a.bytes < b.bytes;
    });
    std::vector<String> names;
    names.reserve(candidates.size());
    for (const Candidate& candidate : candidates) names.push_back(candidate.name);
    return names;
}
