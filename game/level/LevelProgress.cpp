/*
 * Keeps the campaign's unlocked level count and total in two small text files, parsed through
 * NumberText. The methods share no state, so each call opens its file again.
 */
#include "game/level/LevelProgress.h"

#include <string>

#include "game/level/NumberText.h"
#include "game/level/TextFile.h"

namespace {
constexpr const char* kMaxLevelPath = "Resources/maxlevel.txt";
constexpr const char* kAllLevelsPath = "Resources/alllevels.txt";
}  // namespace

int LevelProgress::ReadMaxLevel() {
    std::string line;
    return TextFile::ReadFirstLine(kMaxLevelPath, line) ? NumberText::ToInt(line) : 0;
}

bool LevelProgress::WriteMaxLevel(const String& text) {
    // Read again just before writing: progress may have come from another copy of the game.
    std::string line;
    std::string narrow = text.ToUtf8();
    // With 7 in the file and "5" in `text`, the 7 stays and the call succeeds; a failed read skips
    // the comparison and goes on to write.
    if (TextFile::ReadFirstLine(kMaxLevelPath, line) && NumberText::ToInt(line) >= NumberText::ToInt(narrow))
        return true;
    return TextFile::Replace(kMaxLevelPath, narrow);
}

int LevelProgress::ReadAllLevels() {
    std::string line;
    return TextFile::ReadFirstLine(kAllLevelsPath, line) ? NumberText::ToInt(line) : kShippedCampaignLevels;
}
