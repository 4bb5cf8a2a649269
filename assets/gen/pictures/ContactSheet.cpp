/*
 * Arranges pictures of a set in labelled rows on one large canvas. Build first widens the sheet to
 * fit the widest enlarged picture, then sorts pointers to the entries by height, assigns each a
 * cell, and only then creates the canvas, because its height depends on the finished rows.
 * ScaleFor is used in every layout step, so the sorting, cell sizes and painting agree on the
 * enlargement.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "GlyphFont.h"
#include "Palette.h"

namespace {
constexpr int kMargin = 12;
constexpr int kLabelHeight = 20;

void Checkerboard(Canvas& sheet, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            bool dark = (((x - left) / 12) + ((y - top) / 12)) % 2 == 0;
            sheet.Set(x, y, dark ? Rgba(96, 96, 104) : Rgba(140, 140, 148));
        }
}
}  // namespace

// A width of 533 is tripled to 1599, 534 is doubled to 1068, and 1001 stays as it is.
int ContactSheet::ScaleFor(int pictureWidth) {
    if (pictureWidth * 3 <= 1600) return 3;
    if (pictureWidth * 2 <= 2000) return 2;
    return 1;
}

Canvas ContactSheet::Build(const PictureSet& pictures, int sheetWidth) {
    // First lay the cells out in rows, then paint them.
    struct Cell {
        const PictureSet::Entry* entry;
        int x, y, scale, w, h;
    };
    std::vector<Cell> cells;
    for (const PictureSet::Entry& entry : pictures.Entries())
        sheetWidth =
            std::max(sheetWidth, entry.picture.Width() * ScaleFor(entry.picture.Width()) + 2 * kMargin);
    // Tallest first, so each row holds pictures of about one height and the sheet stays compact.
    std::vector<const PictureSet::Entry*> order;
    for (const PictureSet::Entry& entry : pictures.Entries()) order.push_back(&entry);
    // A stable sort keeps pictures of equal height in the order of the set, so the layout is
    // repeatable.
    std::stable_sort(order.begin(), order.end(), [](const PictureSet::Entry* a, const PictureSet::Entry* b) {
        return a->picture.Height() * ScaleFor(a->picture.Width()) >
               b->picture.Height() * ScaleFor(b->picture.Width());
    });
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const PictureSet::Entry* item : order) {
        const PictureSet::Entry& entry = *item;
        int scale = ScaleFor(entry.picture.Width());
        // The label is painted at size 2, so a long path can make the cell wider than its picture.
        int w = std::max(entry.picture.Width() * scale, GlyphFont::TextWidth(entry.path) * 2);
        int h = entry.picture.Height() * scale + kLabelHeight;
        // A cell too wide for the sheet still goes into an empty row; the second test avoids
        // starting another row for nothing.
        if (x + w + kMargin > sheetWidth && x > kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        cells.push_back({&entry, x, y, scale, w, h});
        x += w + kMargin;
        rowHeight = std::max(rowHeight, h);
    }
    Canvas sheet(sheetWidth, y + rowHeight + kMargin);
    sheet.Clear(Palette::Night);
    for (const Cell& cell : cells) {
        const Canvas& picture = cell.entry->picture;
        std::string label = cell.entry->path;
        if (cell.scale != 3) label += " (x" + std::to_string(cell.scale) + ")";
        GlyphFont::Paint(sheet, label, cell.x, cell.y + 2, 2, Palette::Pale);
        int top = cell.y + kLabelHeight;
        Checkerboard(sheet, cell.x, top, cell.x + picture.Width() * cell.scale,
                     top + picture.Height() * cell.scale);
        sheet.Draw(picture.Scaled(cell.scale), cell.x, top);
    }
    return sheet;
}
