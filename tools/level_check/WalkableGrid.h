#pragma once
#include <cstdint>
#include <vector>

#include "engine/Vector2d.h"

/// The walkable space of a level outline for a round body of a given radius: a grid of
/// cells whose centres lie inside the outline (even-odd over all loops: inside the outer
/// wall, outside the pillars) and at least the radius away from every wall. The outline's
/// walls block from both sides, so two cells are connected only through free cells.
class WalkableGrid {
public:
    using Loops = std::vector<std::vector<Vector2d>>;

    /// Rasterises `loops` (closed, pixels) with cells of `cellPx` for a body of `radiusPx`.
    WalkableGrid(const Loops& loops, double radiusPx, double cellPx = 4.0);

    /// Even-odd inside test of a pixel point against every loop.
    static bool IsInside(const Loops& loops, const Vector2d& pointPx);
    /// Distance in pixels from the point to the nearest wall segment (huge when none).
    static double DistanceToWalls(const Loops& loops, const Vector2d& pointPx);

    /// True when a body of the radius can walk from `fromPx` to within `reachPx` of `toPx`.
    /// The walk starts from the free cell nearest `fromPx` within two cells; false when none is.
    bool CanReach(const Vector2d& fromPx, const Vector2d& toPx, double reachPx) const;
    /// True when a body of the radius fits at the point.
    bool IsFree(const Vector2d& pointPx) const;

private:
    int CellIndex(const Vector2d& pointPx) const;
    /// The free cell nearest the point within two cells, or -1.
    int NearestFreeCell(const Vector2d& pointPx) const;
    Vector2d CellCentre(int column, int row) const;

    double m_CellPx;
    double m_OriginX = 0, m_OriginY = 0;
    int m_Columns = 0, m_Rows = 0;
    std::vector<uint8_t> m_Free;
};
