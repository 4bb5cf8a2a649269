#pragma once
#include <cstdint>
#include <vector>

#include "engine/Vector2d.h"

/// Where a round body can stand in a level, on a grid of square cells: inside the outline
/// and at least the body's radius from every wall, minus discs the caller blocks (props
/// lying about). Finds walking paths between points by A* over the eight neighbours.
class NavGrid {
public:
    using Loops = std::vector<std::vector<Vector2d>>;

    /// Rasterises `loops` (closed, pixels) for a body of `radiusPx` with cells of `cellPx`.
    NavGrid(const Loops& loops, double radiusPx, double cellPx);

    /// Forgets every blocked disc.
    void ClearBlocked();
    /// Marks the cells within `radiusPx` of `centrePx` as not walkable until ClearBlocked.
    void Block(const Vector2d& centrePx, double radiusPx);
    /// True when a body fits at the point, blocked discs included.
    bool IsFree(const Vector2d& pointPx) const;
    /// True when the body can slide along the straight line between the points without
    /// touching a wall or a blocked disc.
    bool IsLineFree(const Vector2d& fromPx, const Vector2d& toPx) const;
    /// Cell centres from near `fromPx` to near `toPx`, the goal itself last; empty when no
    /// walk joins them. Either end may lie in a wall: the nearest free cell stands in.
    std::vector<Vector2d> FindPath(const Vector2d& fromPx, const Vector2d& toPx) const;

private:
    int IndexOf(const Vector2d& pointPx) const;
    Vector2d CentreOf(int index) const;
    bool IsFreeCell(int index) const;
    /// The free cell nearest the point, searching rings out to `maxRings`; -1 when none.
    int NearestFreeCell(const Vector2d& pointPx, int maxRings) const;

    double m_CellPx;
    double m_OriginX = 0, m_OriginY = 0;
    int m_Columns = 0, m_Rows = 0;
    std::vector<uint8_t> m_Walkable;
    std::vector<uint8_t> m_Blocked;
};
