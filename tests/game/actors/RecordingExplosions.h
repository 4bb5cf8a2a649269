#pragma once
#include <vector>

#include "engine/Vector2d.h"
#include "game/actors/ExplosionRequests.h"

/// Keeps every blast a prop asks for.
class RecordingExplosions : public ExplosionRequests {
public:
    void AddExplosion(double x, double y) override { requests.push_back({x, y}); }
    std::vector<Vector2d> requests;
};
