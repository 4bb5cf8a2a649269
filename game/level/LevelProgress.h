#pragma once
#include "engine/String.h"

/// The campaign progress files in "Resources/": how many campaign levels are unlocked and
/// how many there are.
class LevelProgress {
public:
    /// The campaign levels the game ships, what a missing "alllevels.txt" stands for.
    static constexpr int kShippedCampaignLevels = 9;

    /// The first line of "Resources/maxlevel.txt" as an integer; 0 when missing or not a number.
    static int ReadMaxLevel();
    /// Replaces "Resources/maxlevel.txt" with exactly `text` (no line end), unless the file
    /// now unlocks at least as many levels (another copy of the game got further since): then
    /// it is kept and the result is true. False when writing fails.
    static bool WriteMaxLevel(const String& text);
    /// The first line of "Resources/alllevels.txt" as an integer; kShippedCampaignLevels when
    /// the file is missing, 0 when it holds no number.
    static int ReadAllLevels();
};
