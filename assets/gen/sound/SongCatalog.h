#pragma once
#include <vector>

#include "SongPlan.h"

/// The game's twelve songs: the menu, the intro, the level-cleared tune and one per
/// campaign level, from calm early levels to the finale of level 9.
class SongCatalog {
public:
    static std::vector<SongPlan> All();
};
