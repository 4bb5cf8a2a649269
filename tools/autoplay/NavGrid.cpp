/*
 * Turns a level outline into a grid of cells and answers fit, line and path questions on it. The
 * constructor stores the wall test as one flag per cell, while Block and ClearBlocked change a
 * second flag array of the same size, so obstacles come and go without measuring the walls again.
 * Queries read both arrays through IsFreeCell, and a point off the grid counts as not free.
 * FindPath moves both ends to free cells, then searches between them.
 */
#include "autoplay/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "level_check/WalkableGrid.h"

NavGrid::NavGrid(const Loops& loops, double radiusPx, double cellPx) : m_CellPx(cellPx) {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const auto& loop : loops)
        for (const Vector2d& p : loop) {
            minX = std::min(minX, p.x), minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
        }
    // Without a single point the bounds stay inverted. Leaving zero columns and rows makes IndexOf
    // answer -1 for every point, so nothing is free and no path is found.
    if (minX > maxX) return;
    m_OriginX = minX, m_OriginY = minY;
    // The extra cell keeps the far edge on the grid: a 100 px width with 10 px cells gives 11
    // columns, and x = maxX falls in column 10.
    m_Columns = static_cast<int>(std::ceil((maxX - minX) / cellPx)) + 1;
    m_Rows = static_cast<int>(std::ceil((maxY - minY) / cellPx)) + 1;
    m_Walkable.assign(static_cast<size_t>(m_Columns) * m_Rows, 0);
    m_Blocked.assign(m_Walkable.size(), 0);
    for (int i = 0; i < static_cast<int>(m_Walkable.size()); ++i) {
        Vector2d c = CentreOf(i);
        // Tested at the cell's centre alone; the answer then stands for every point in the cell.
        m_Walkable[i] =
            WalkableGrid::IsInside(loops, c) && WalkableGrid::DistanceToWalls(loops, c) >= radiusPx;
    }
}

int NavGrid::IndexOf(const Vector2d& p) const {
    // A bare cast would turn -0.5 into 0 and take a point just left of the grid for column 0.
    int column = static_cast<int>(std::floor((p.x - m_OriginX) / m_CellPx));
    int row = static_cast<int>(std::floor((p.y - m_OriginY) / m_CellPx));
    if (column < 0 || row < 0 || column >= m_Columns || row >= m_Rows) return -1;
    return row * m_Columns + column;
}

Vector2d NavGrid::CentreOf(int index) const {
    return {m_OriginX + (index % m_Columns + 0.5) * m_CellPx,
            m_OriginY + (index / m_Columns + 0.5) * m_CellPx};
}

bool NavGrid::IsFreeCell(int index) const {
    // The sign test must come first, as IndexOf's -1 would read before the arrays.
    return index >= 0 && m_Walkable[index] && !m_Blocked[index];
}

void NavGrid::ClearBlocked() {
    std::fill(m_Blocked.begin(), m_Blocked.end(), 0);
}

void NavGrid::Block(const Vector2d& centre, double radius) {
    int reach = static_cast<int>(std::ceil(radius / m_CellPx)) + 1;
    int middle = IndexOf(centre);
    if (middle < 0) return;
    int column = middle % m_Columns, row = middle / m_Columns;
    for (int r = std::max(0, row - reach); r <= std::min(m_Rows - 1, row + reach); ++r)
        for (int c = std::max(0, column - reach); c <= std::min(m_Columns - 1, column + reach); ++c) {
            int index = r * m_Columns + c;
            if ((CentreOf(index) - centre).Length() <= radius) m_Blocked[index] = 1;
        }
}

bool NavGrid::IsFree(const Vector2d& p) const {
    return IsFreeCell(IndexOf(p));
}

bool NavGrid::IsLineFree(const Vector2d& from, const Vector2d& to) const {
    double length = (to - from).Length();
    // Samples lie at most half a cell apart: 45 px with 10 px cells takes 9 steps. At least one
    // step avoids dividing by zero when the points coincide.
    int steps = std::max(1, static_cast<int>(std::ceil(length / (m_CellPx * 0.5))));
    for (int i = 0; i <= steps; ++i)
        if (!IsFree(from + (to - from) * (static_cast<double>(i) / steps))) return false;
    return true;
}

int NavGrid::NearestFreeCell(const Vector2d& p, int maxRings) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    // Worked out without IndexOf so that a point off the grid can still find a cell within
    // maxRings.
    int column = static_cast<int>(std::floor((p.x - m_OriginX) / m_CellPx));
    int row = static_cast<int>(std::floor((p.y - m_OriginY) / m_CellPx));
    for (int ring = 0; ring <= maxRings && best < 0; ++ring)
        for (int r = row - ring; r <= row + ring; ++r)
            for (int c = column - ring; c <= column + ring; ++c) {
                // Keeps only the border of the square; its inner cells were tried in earlier
                // rings.
                if (std::max(std::abs(r - row), std::abs(c - column)) != ring) continue;
                if (c < 0 || r < 0 || c >= m_Columns || r >= m_Rows) continue;
                int index = r * m_Columns + c;
                double distance = (CentreOf(index) - p).Length();
                if (IsFreeCell(index) && distance < bestDistance) best = index, bestDistance = distance;
            }
    return best;
}

std::vector<Vector2d> NavGrid::FindPath(const Vector2d& from, const Vector2d& to) const {
    const int kSearchRings = 12;
    int start = NearestFreeCell(from, kSearchRings), goal = NearestFreeCell(to, kSearchRings);
    if (start < 0 || goal < 0) return {};
    std::vector<double> cost(m_Walkable.size(), std::numeric_limits<double>::max());
    std::vector<int> cameFrom(m_Walkable.size(), -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto estimate = [&](int index) { return (CentreOf(index) - CentreOf(goal)).Length(); };
    cost[start] = 0;
    open.push({estimate(start), start});
    while (!open.empty()) {
        auto [priority, index] = open.top();
        open.pop();
        // The straight-line estimate never exceeds the walking cost, so the first time the goal is
        // popped its cost is final.
        if (index == goal) break;
        // A cheaper route pushes a cell again and leaves its old entry queued; that entry is
        // skipped here.
        if (priority > cost[index] + estimate(index) + 1e-9) continue;
        int column = index % m_Columns, row = index / m_Columns;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                int c = column + dc, r = row + dr;
                if ((dr == 0 && dc == 0) || c < 0 || r < 0 || c >= m_Columns || r >= m_Rows) continue;
                int next = r * m_Columns + c;
                if (!IsFreeCell(next)) continue;
                // No corner cutting: a diagonal step needs both straight neighbours free.
                if (dr != 0 && dc != 0 &&
                    (!IsFreeCell(row * m_Columns + c) || !IsFreeCell(r * m_Columns + column)))
                    continue;
                double step = (dr != 0 && dc != 0 ? std::sqrt(2.0) : 1.0) * m_CellPx;
                if (cost[index] + step < cost[next]) {
                    cost[next] = cost[index] + step;
                    cameFrom[next] = index;
                    open.push({cost[next] + estimate(next), next});
                }
            }
    }
    // The start has no predecessor either, so it must be told apart from an unreachable goal.
    if (cameFrom[goal] < 0 && goal != start) return {};
    std::vector<Vector2d> path;
    for (int index = goal; index != start; index = cameFrom[index]) path.push_back(CentreOf(index));
    std::reverse(path.begin(), path.end());
    path.push_back(to);
    return path;
}
