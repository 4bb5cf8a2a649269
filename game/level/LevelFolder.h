#pragma once
#include <string>

#include "engine/String.h"

/// One folder under "Levels/" and the small files in it. Level folders are shared between
/// players, so names read from their files are only used as paths when they stay inside.
class LevelFolder {
public:
    explicit LevelFolder(const String& levelName);

    /// True when `name` can be one path component inside a level folder: not empty, not ".",
    /// and free of "/", "\\" and "..".
    static bool IsSafeName(const String& name);

    const String& GetName() const { return m_Name; }
    /// "Levels/" + level name + "/" + file name.
    String FilePath(const String& fileName) const;
    /// FilePath as the platform's file name (UTF-8).
    std::string SystemPath(const String& fileName) const;
    /// Whether the folder holds `fileName` and it can be opened. False for unsafe names.
    bool HasFile(const String& fileName) const;

    /// The first line of "nextLevel.txt": the folder of the level that follows. "NONE" when
    /// the file cannot be opened or names no safe folder.
    String ReadNextLevel() const;
    /// The best total of "highScore.txt"; 0 when the file is missing or holds no integer.
    int ReadHighScore() const;
    /// Replaces "highScore.txt" with the decimal score, without a line break, unless the file
    /// now holds a score at least as high (another copy of the game saved a better one since
    /// this level read it): then it is kept and the result is true. False when writing fails.
    bool WriteHighScore(int score) const;

private:
    bool IsUsable() const { return IsSafeName(m_Name); }

    String m_Name;
};
