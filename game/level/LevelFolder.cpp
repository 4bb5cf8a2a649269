#include "game/level/LevelFolder.h"

#include "game/level/NumberText.h"
#include "game/level/TextFile.h"

LevelFolder::LevelFolder(const String& levelName) : m_Name(levelName) {}

bool LevelFolder::IsSafeName(const String& name) {
    if (name.GetLength() == 0 || name == String(".")) return false;
    return name.Find(String("/")) < 0 && name.Find(String("\\")) < 0 && name.Find(String("..")) < 0;
}

String LevelFolder::FilePath(const String& fileName) const {
    return String("Levels/") + m_Name + "/" + fileName;
}

std::string LevelFolder::SystemPath(const String& fileName) const {
    return FilePath(fileName).ToUtf8();
}

bool LevelFolder::HasFile(const String& fileName) const {
    return IsUsable() && IsSafeName(fileName) && TextFile::CanOpen(SystemPath(fileName));
}

String LevelFolder::ReadNextLevel() const {
    std::string line;
    if (!IsUsable() || !TextFile::ReadFirstLine(SystemPath("nextLevel.txt"), line)) return String("NONE");
    String next(line.c_str());
    // A name with a zero byte would be cut short by String: not the name that was written.
    if (line.find('\0') != std::string::npos || !IsSafeName(next)) return String("NONE");
    return next;
}

int LevelFolder::ReadHighScore() const {
    std::string line;
    if (!IsUsable() || !TextFile::ReadFirstLine(SystemPath("highScore.txt"), line)) return 0;
    return NumberText::ToInt(line);
}

bool LevelFolder::WriteHighScore(int score) const {
    if (!IsUsable()) return false;
    // Read again just before writing: the best may have come from another copy of the game.
    std::string line;
    if (TextFile::ReadFirstLine(SystemPath("highScore.txt"), line) && NumberText::ToInt(line) >= score)
        return true;
    return TextFile::Replace(SystemPath("highScore.txt"), String(score).ToNarrow());
}
