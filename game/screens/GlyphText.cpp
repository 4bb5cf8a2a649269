/*
 * Draws text from a bitmap sheet of letter cells. DrawGlyphText asks Layout for a cell and pen
 * position per character, turns each cell into a source rectangle and draws it through a world
 * matrix of its own. Characters without a glyph get cell numbers far outside the sheet; they still
 * advance the pen but are skipped when drawing, which is how spaces work.
 */
#include "game/screens/GlyphText.h"

#include <cstdint>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"
#include "game/screens/MenuDrawing.h"

namespace {
constexpr int kCellSize = 20;
constexpr int kSecondRowStart = 100;
constexpr int kNarrowCell = 8;  // the letter I
constexpr int kLastLetterLikeCell = 26;
constexpr double kGlyphScale = 2.0;
// The order fixes the cells: "(" is 111, ")" is 112 and "?" is 118, so it must follow the sheet.
const wchar_t kPunctuation[] = L"().,-:\"?";
constexpr int kFirstPunctuationCell = 111;

// The sheet's arithmetic works on 16-bit code units; a character beyond them cannot be
// one of the sheet's glyphs, so it becomes one that maps far outside the sheet.
uint16_t AsCodeUnit(wchar_t c) {
    return static_cast<uint32_t>(c) > 0xFFFF ? 0xFFFD : static_cast<uint16_t>(c);
}

int PunctuationCell(wchar_t c) {
    for (int k = 0; kPunctuation[k] != 0; ++k) {
        if (kPunctuation[k] == c) return kFirstPunctuationCell + k;
    }
    return -1;
}
}  // namespace

int GlyphText::GlyphIndex(const String& text, int position) {
    wchar_t c = text.CharAt(position);
    if (c >= L'1' && c <= L'9') return kSecondRowStart + (c - L'0');
    if (c == L'0') return kSecondRowStart;
    int punctuation = PunctuationCell(c);
    if (punctuation >= 0) return punctuation;
    uint16_t unit = AsCodeUnit(c);
    // The subtraction wraps in 16 bits, so characters below "A" become large instead of negative:
    // a space gives 32 - 65 = 65503, fails the test, and ends as 32 - 97 = 65471.
    uint16_t fromUpperA = static_cast<uint16_t>(unit - 65);
    if (fromUpperA < 32) return fromUpperA;
    // Lower case shares the upper-case cells: "a" is 32 above "A", misses the range test and gives
    // 97 - 97 = 0.
    return static_cast<uint16_t>(unit - 97);
}

void GlyphText::CellSourceRect(int cell, int& left, int& top, int& right, int& bottom) {
    // Cell 105 is column 5 of the second row: left 100, top 20, right 120, bottom 40.
    int column = cell < kSecondRowStart ? cell : cell - kSecondRowStart;
    top = cell < kSecondRowStart ? 0 : kCellSize;
    left = kCellSize * column;
    right = left + kCellSize;
    bottom = top + kCellSize;
}

std::vector<GlyphPlacement> GlyphText::Layout(const String& text, double originX, double originY,
                                              const GlyphSpacing& spacing) {
    std::vector<GlyphPlacement> placements;
    placements.reserve(text.GetLength());
    double penX = originX, penY = originY;
    bool wrapped = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        int cell = GlyphIndex(text, i);
        placements.push_back({cell, penX, penY});
        penX += cell == kNarrowCell ? spacing.narrowAdvance : spacing.wideAdvance;
        // Only a non-letter late in the line breaks it, and only once.
        if (spacing.wrapsOnce && !wrapped && i >= kWrapPosition && cell > kLastLetterLikeCell) {
            // The breaking character is already placed on the old line, so the next one starts the
            // new line. Digits and punctuation break as well as spaces, since their cells also lie
            // above 26.
            penX = originX;
            penY += kWrapLineHeight;
            wrapped = true;
        }
    }
    return placements;
}

void GlyphText::DrawGlyphText(const Bitmap* fontSheet, const String& text, double originX, double originY,
                              const GlyphSpacing& spacing) {
    GameEngine* engine = GameEngine::GetSingleton();
    if (!MenuDrawing::IsDrawable(fontSheet)) return;
    const Matrix2x3 base = engine->GetWorldMatrix();
    for (const GlyphPlacement& glyph : Layout(text, originX, originY, spacing)) {
        int left, top, right, bottom;
        CellSourceRect(glyph.cell, left, top, right, bottom);
        // Cells past the sheet's edge are the invisible ones (space and the like).
        if (right > fontSheet->GetWidth() || bottom > fontSheet->GetHeight()) continue;
        // The scale comes first, so it enlarges only the glyph; pen positions stay in the caller's
        // units.
        engine->SetWorldMatrix(Matrix2x3::CreateScalingMatrix(kGlyphScale) *
                               Matrix2x3::CreateTranslationMatrix(glyph.x, glyph.y) * base);
        engine->DrawBitmap(fontSheet, 0.0, 0.0, left, top, right, bottom);
    }
    engine->SetWorldMatrix(base);
}
