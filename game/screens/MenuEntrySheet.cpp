/*
 * Keeps two pixel buffers of the same size: the labels as loaded, and a working copy in which the
 * selected row carries its echo. Compose rebuilds the rows that changed from the untouched labels
 * and reports whether the caller has new pixels to upload. RowArea and RowColumnLeft then tell
 * which part of a row to draw and where its column starts, and they follow the selection of the
 * last Compose.
 */
#include "game/screens/MenuEntrySheet.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/platform/PixelBounds.h"

namespace {
double Channel(uint32_t argb, int shift) {
    return static_cast<double>((argb >> shift) & 0xFF);
}

uint32_t Byte(double value, int shift) {
    return static_cast<uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << shift;
}

// `source` at `alpha` (0 to 1, its own alpha and the copy's opacity together) over `under`,
// both straight alpha: the colour a blended draw of the two in turn would leave.
uint32_t Over(uint32_t under, uint32_t source, double alpha) {
    double underAlpha = Channel(under, 24) / 255;
    double covered = alpha + underAlpha * (1 - alpha);
    // Two fully transparent colours would divide by zero in mix.
    if (covered <= 0) return under;
    auto mix = [&](int shift) {
        // Over a transparent pixel this gives the source colour unchanged; white at 0.5 over
        // opaque black gives 127.5, stored as 128.
        return (Channel(source, shift) * alpha + Channel(under, shift) * underAlpha * (1 - alpha)) / covered;
    };
    return Byte(covered * 255, 24) | Byte(mix(16), 16) | Byte(mix(8), 8) | Byte(mix(0), 0);
}

}  // namespace

MenuEntrySheet::MenuEntrySheet(std::vector<uint32_t> labels, int labelsWidth, int columnWidth, int rowHeight,
                               int echoReach)
    : m_Labels(std::move(labels)),
      m_ColumnWidth(std::clamp(columnWidth, 0, std::max(labelsWidth, 0) / 2)),
      m_RowHeight(std::max(rowHeight, 1)),
      m_Width(std::max(labelsWidth, 0)) {
    m_Height = m_Width > 0 ? static_cast<int>(m_Labels.size()) / m_Width : 0;
    // Drops a last, incomplete line of pixels, so both buffers hold exactly width times height.
    m_Labels.resize(static_cast<size_t>(m_Width) * m_Height);
    m_Rows = m_Height / m_RowHeight;
    // A label ends within its column, so a copy shifted by at most this much stays inside its own
    // pixel line.
    m_EchoReach = std::clamp(echoReach, 0, m_Width - m_ColumnWidth);
    m_Pixels = m_Labels;
    for (int row = 0; row < m_Rows; ++row) {
        for (int column = 0; column < 2; ++column) {
            Rect cell{column * m_ColumnWidth, row * m_RowHeight, (column + 1) * m_ColumnWidth,
                      (row + 1) * m_RowHeight};
            // Two areas per row: the highlighted label at row * 2, the normal one right after it.
            m_LabelAreas.push_back(PixelBounds::OfVisible(m_Labels, m_Width, cell));
        }
    }
}

bool MenuEntrySheet::Compose(int selected, const std::vector<EchoCopy>& echo) {
    if (selected == m_Selected && echo == m_Echo) return false;
    int previous = m_Selected;
    m_Selected = selected;
    // Kept for the comparison above and for RowArea, which widens the row by these shifts.
    m_Echo = echo;
    // Only the rows whose look changed are laid out again.
    if (previous != selected && previous >= 0 && previous < m_Rows) RestoreRow(previous);
    // A selection outside the rows is allowed: the old row is plain again and nothing gets an
    // echo.
    if (selected < 0 || selected >= m_Rows) return true;
    // Starts from the plain labels, or each pulse would blend over the echo of the one before.
    RestoreRow(selected);
    ClearEchoReach(selected);
    for (EchoCopy copy : echo) LayOver(selected, copy);
    return true;
}

Rect MenuEntrySheet::RowArea(int row) const {
    if (row < 0 || row >= m_Rows) return {};
    Rect area = m_LabelAreas[static_cast<size_t>(row * 2 + ColumnOf(row))];
    if (area.right <= area.left || row != m_Selected) return area;
    int reach = 0;
    // Uses the same clamp as LayOver, so the area ends where the furthest copy does: a label
    // ending at 300 with a largest shift of 18 ends at 318.
    for (EchoCopy copy : m_Echo) reach = std::max(reach, std::clamp(copy.shift, 0, m_EchoReach));
    area.right += reach;
    return area;
}

int MenuEntrySheet::RowColumnLeft(int row) const {
    return ColumnOf(row) * m_ColumnWidth;
}

void MenuEntrySheet::RestoreRow(int row) {
    auto first = static_cast<std::ptrdiff_t>(row) * m_RowHeight * m_Width;
    auto count = static_cast<std::ptrdiff_t>(m_RowHeight) * m_Width;
    std::copy(m_Labels.begin() + first, m_Labels.begin() + first + count, m_Pixels.begin() + first);
}

// The echo runs into the row's normal label, which is not shown while the row is selected.
void MenuEntrySheet::ClearEchoReach(int row) {
    for (int y = row * m_RowHeight; y < (row + 1) * m_RowHeight; ++y) {
        auto start = m_Pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_Width + m_ColumnWidth;
        std::fill(start, start + m_EchoReach, 0u);
    }
}

void MenuEntrySheet::LayOver(int row, EchoCopy copy) {
    // The opacity as the drawing device applies it, in whole 255ths.
    double opacity = static_cast<double>(std::lround(std::clamp(copy.opacity, 0.0, 1.0) * 255)) / 255;
    if (opacity <= 0) return;
    Rect area = m_LabelAreas[static_cast<size_t>(row * 2)];  // the highlighted label
    int shift = std::clamp(copy.shift, 0, m_EchoReach);
    for (int y = area.top; y < area.bottom; ++y) {
        // Reads the labels, not the working pixels, so a copy never picks up those laid before it.
        const uint32_t* from = m_Labels.data() + static_cast<size_t>(y) * m_Width;
        uint32_t* to = m_Pixels.data() + static_cast<size_t>(y) * m_Width + shift;
        for (int x = area.left; x < area.right; ++x) {
            double alpha = Channel(from[x], 24) / 255 * opacity;
            if (alpha > 0) to[x] = Over(to[x], from[x], alpha);
        }
    }
}
