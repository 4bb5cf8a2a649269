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
    return TextFile::Replace(kMaxLevelPath, text.ToUtf8());
}

int LevelProgress::ReadAllLevels() {
    std::string line;
    return TextFile::ReadFirstLine(kAllLevelsPath, line) ? NumberText::ToInt(line) : kShippedCampaignLevels;
}
