/*
 * Rasterises the outline once, on construction, into a row-major array of free flags, which every
 * later query reads without going back to the loops. Reachability snaps the starting point to a
 * nearby free cell and floods outwards from there. The two static helpers work on the loops
 * directly and need no grid. All loops are treated as closed: the last point is joined to the
 * first.
 */
#include "WalkableGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace {
// Projects `p` onto the segment and clamps to its ends, so beyond an end the distance is to that
// end point. For p (5,3), a (0,0), b (4,0), t is 1.25, clamped to 1, and the result is 1 + 9 = 10.
// A zero-length segment counts as the point `a`. Staying squared spares a root for each cell.
double SegmentDistanceSquared(const Vector2d& p, const Vector2d& a, const Vector2d& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}
}  // namespace

WalkableGrid::WalkableGrid(const Loops& loops, double radiusPx, double cellPx) : m_CellPx(cellPx) {
    // The limits start inverted, so loops without any point leave minX above maxX and are caught
    // below.
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const auto& loop : loops)
        for (const Vector2d& p : loop) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    // Returning here leaves zero columns and rows. CellIndex then gives -1 for every point, so
    // IsFree and CanReach answer false.
    if (minX > maxX || maxX - minX > 1.0e5 || maxY - minY > 1.0e5) return;
    m_OriginX = minX;
    m_OriginY = minY;
    // The extra cell covers the remainder and the far edge itself: a width of 8 with cells of 4
    // gives 3 columns, so a point at x = 8 falls in column 2.
    m_Columns = int((maxX - minX) / cellPx) + 1;
    m_Rows = int((maxY - minY) / cellPx) + 1;
    m_Free.assign(size_t(m_Columns) * m_Rows, 0);
    // A cell is blocked within the radius of any wall: mark the bands around each segment,
    // then keep the cells that are inside and unmarked.
    std::vector<uint8_t> nearWall(m_Free.size(), 0);
    for (const auto& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i) {
            const Vector2d& a = loop[i];
            const Vector2d& b = loop[(i + 1) % loop.size()];
            // These bounds only limit which cells are measured. The spare cell on each side makes
            // up for int() cutting towards zero, and the clamping keeps the indices inside the
            // grid.
            int c0 = std::max(0, int((std::min(a.x, b.x) - radiusPx - minX) / cellPx) - 1);
            int c1 = std::min(m_Columns - 1, int((std::max(a.x, b.x) + radiusPx - minX) / cellPx) + 1);
            int r0 = std::max(0, int((std::min(a.y, b.y) - radiusPx - minY) / cellPx) - 1);
            int r1 = std::min(m_Rows - 1, int((std::max(a.y, b.y) + radiusPx - minY) / cellPx) + 1);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    if (SegmentDistanceSquared(CellCentre(c, r), a, b) < radiusPx * radiusPx)
                        nearWall[size_t(r) * m_Columns + c] = 1;
        }
    for (int r = 0; r < m_Rows; ++r)
        for (int c = 0; c < m_Columns; ++c) {
            size_t index = size_t(r) * m_Columns + c;
            if (!nearWall[index] && IsInside(loops, CellCentre(c, r))) m_Free[index] = 1;
        }
}

// Counts the edges crossed by a ray going right. In a 10 x 10 square with a pillar from 4 to 6,
// (2,5) crosses three edges and is inside, while (5,5) crosses two and is outside.
bool WalkableGrid::IsInside(const Loops& loops, const Vector2d& p) {
    bool inside = false;
    for (const auto& loop : loops)
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const Vector2d& a = loop[i];
            const Vector2d& b = loop[j];
            // The one-sided comparison counts a corner at the ray's height once and skips
            // horizontal edges, so the division never has a zero divisor.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    return inside;
}

double WalkableGrid::DistanceToWalls(const Loops& loops, const Vector2d& p) {
    double best = std::numeric_limits<double>::max();
    for (const auto& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i)
            best = std::min(best, SegmentDistanceSquared(p, loop[i], loop[(i + 1) % loop.size()]));
    return std::sqrt(best);
}

Vector2d WalkableGrid::CellCentre(int column, int row) const {
    return Vector2d(m_OriginX + (column + 0.5) * m_CellPx, m_OriginY + (row + 0.5) * m_CellPx);
}

int WalkableGrid::CellIndex(const Vector2d& p) const {
    // floor matters left of and above the origin: plain int() would turn -0.5 into 0 and place an
    // outside point in the first cell.
    int c = int(std::floor((p.x - m_OriginX) / m_CellPx)), r = int(std::floor((p.y - m_OriginY) / m_CellPx));
    if (c < 0 || r < 0 || c >= m_Columns || r >= m_Rows) return -1;
    return r * m_Columns + c;
}

bool WalkableGrid::IsFree(const Vector2d& p) const {
    int index = CellIndex(p);
    return index >= 0 && m_Free[size_t(index)] != 0;
}

int WalkableGrid::NearestFreeCell(const Vector2d& p) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc) {
            int index = CellIndex(Vector2d(p.x + dc * m_CellPx, p.y + dr * m_CellPx));
            if (index < 0 || !m_Free[size_t(index)]) continue;
            // Candidates are ranked by their real centres, since `p` may lie anywhere within its
            // own cell.
            Vector2d centre = CellCentre(index % m_Columns, index / m_Columns);
            double distance = (centre.x - p.x) * (centre.x - p.x) + (centre.y - p.y) * (centre.y - p.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = index;
            }
        }
    return best;
}

bool WalkableGrid::CanReach(const Vector2d& from, const Vector2d& to, double reachPx) const {
    int start = NearestFreeCell(from);
    if (start < 0) return false;
    std::vector<uint8_t> seen(m_Free.size(), 0);
    std::deque<int> queue{start};
    seen[size_t(start)] = 1;
    while (!queue.empty()) {
        int index = queue.front();
        queue.pop_front();
        int c = index % m_Columns, r = index / m_Columns;
        Vector2d centre = CellCentre(c, r);
        double dx = centre.x - to.x, dy = centre.y - to.y;
        // Only the distance to `to` counts, so the target need not be in a free cell itself. The
        // starting cell is tested as well.
        if (dx * dx + dy * dy <= reachPx * reachPx) return true;
        // No diagonal steps, so the walk can't slip between two blocked cells that touch at a
        // corner.
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            int nc = c + step[0], nr = r + step[1];
            // The column test must come before the index is built, or stepping off the right edge
            // would land on the first cell of the next row.
            if (nc < 0 || nr < 0 || nc >= m_Columns || nr >= m_Rows) continue;
            int next = nr * m_Columns + nc;
            if (seen[size_t(next)] || !m_Free[size_t(next)]) continue;
            // Marked when queued, not when taken out, so no cell enters the queue twice.
            seen[size_t(next)] = 1;
            queue.push_back(next);
        }
    }
    return false;
}
