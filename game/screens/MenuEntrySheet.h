#pragma once
#include <cstdint>
#include <vector>

#include "engine/AbstractGame.h"

/// The main menu's entry labels with the selected entry's echo, fading copies of its
/// highlighted label smeared to the right, laid over it in straight alpha. Drawn as one
/// picture, the labels and the echo cost one turned copy per entry instead of one per
/// label and echo copy.
///
/// The sheet is the labels picture itself, a row per entry with the highlighted label in the
/// first column and the normal one in the second; only the selected row changes, its echo
/// reaching over the start of the normal label, which that row does not show. Drawn from the same pixels of a picture of the
/// same size, a label looks exactly as drawn from the labels picture.
class MenuEntrySheet {
public:
    /// One copy of the selected label: `shift` pixels to the right (0 to the sheet's echo
    /// reach) at `opacity` (0 to 1), laid over the row in order.
    struct EchoCopy {
        int shift = 0;
        double opacity = 1.0;
        bool operator==(const EchoCopy&) const = default;
    };

    /// `labels` is the labels picture (0xAARRGGBB, `labelsWidth` pixels a row): a row of
    /// `rowHeight` pixels per entry, the highlighted label in the first `columnWidth` pixels
    /// and the normal one in the next. Copies shift up to `echoReach` pixels.
    MenuEntrySheet(std::vector<uint32_t> labels, int labelsWidth, int columnWidth, int rowHeight,
                   int echoReach);

    /// Lays the rows out with `selected` highlighted and `echo` over it. Returns false,
    /// changing nothing, when that is what the sheet already holds.
    bool Compose(int selected, const std::vector<EchoCopy>& echo);
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    /// width * height pixels, 0xAARRGGBB, straight alpha: drawn over a scene with ordinary
    /// blending, a row gives what drawing its label and then each copy in turn gives.
    const std::vector<uint32_t>& GetPixels() const { return m_Pixels; }
    /// Where the row's label (and echo) is not transparent, in sheet pixels; of no size for
    /// a row the sheet does not have.
    Rect RowArea(int row) const;
    /// The left edge of the row's label column in the sheet: the row is shown with it at x 0.
    int RowColumnLeft(int row) const;

private:
    int ColumnOf(int row) const { return row == m_Selected ? 0 : 1; }
    void RestoreRow(int row);
    void ClearEchoReach(int row);
    void LayOver(int row, EchoCopy copy);

    std::vector<uint32_t> m_Labels;
    int m_ColumnWidth = 0, m_RowHeight = 0, m_Rows = 0, m_EchoReach = 0;
    int m_Width = 0, m_Height = 0;
    std::vector<Rect> m_LabelAreas;  // per row, the highlighted label then the normal one
    std::vector<uint32_t> m_Pixels;
    int m_Selected = -1;
    std::vector<EchoCopy> m_Echo;
};
