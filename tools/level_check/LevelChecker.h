#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "LevelProblems.h"
#include "engine/Vector2d.h"

/// Checks one level folder the way a map maker needs it: the files the game opens, the
/// outline as the game's reader and the physics library take it, every record of the
/// object file, where each object stands, that the exit can be walked to from the start,
/// and the textures the records name. Every problem names its file and line.
class LevelChecker {
public:
    /// `folder` is the level's folder on disk; nothing is read before Check.
    explicit LevelChecker(std::filesystem::path folder);

    /// Runs every check and returns what was found (empty for a clean level).
    LevelProblems Check();

    /// One record of the object file as the game reads it.
    struct Placed {
        enum class Kind { Barrel, Crate, Custom, HiddenBitmap, Medkit, Marker } kind;
        std::string id;  // texture name for Custom and HiddenBitmap
        int number = 0;  // kind or marker id
        Vector2d positionPx;
        int line = 0;
    };

private:
    void CheckFolderFiles();
    void CheckSmallFiles();
    void ReadOutline();
    void ReadRecords();
    void CheckTextures();
    void CheckPositions();
    void CheckStartAndExit();
    /// Half the smaller side of the object's body in pixels: closer to a wall than this,
    /// the body overlaps it. 0 for records with no body of their own.
    double BodyRadiusPx(const Placed& placed) const;
    std::string Describe(const Placed& placed) const;
    bool HasFile(const std::string& name) const;

    std::filesystem::path m_Folder;
    LevelProblems m_Problems;
    std::vector<std::vector<Vector2d>> m_Loops;  // the chains the game makes, in pixels
    bool m_HasOutline = false;
    std::vector<Placed> m_Records;
};
