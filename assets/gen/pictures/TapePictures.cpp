// The paused video tape: static noise frames, the twelve-frame tape still laid over the
// frozen game, and the on-screen-display words of the pause menu.
#include <algorithm>
#include <cmath>
#include <string>

#include "Lettering.h"
#include "Palette.h"
#include "PictureFamilies.h"
#include "SeededRandom.h"
#include "ValueNoise.h"

namespace {
using Face = TextPainter::Face;
constexpr Rgba kOsdBlue{0, 0, 200};

Canvas PaintNoise() {
    Canvas strip(896, 100);
    for (int frame = 0; frame < 7; ++frame) {
        ValueNoise grain(500 + frame);
        SeededRandom random(600 + frame);
        // Each row gets its own strength, so the static shows the streaks of a worn tape.
        for (int y = 0; y < 100; ++y) {
            double rowStrength = 0.35 + 0.65 * grain.Hash(y, 1000);
            bool streak = random.Below(9) == 0;
            for (int x = 0; x < 128; ++x) {
                double v = grain.Hash(x, y);
                int grey = int(40 + 215 * v);
                int alpha = int(rowStrength * (90 + 130 * v));
                if (streak && v > 0.35) {
                    grey = 235;
                    alpha = 230;
                }
                strip.Set(frame * 128 + x, y, Rgba(grey, grey, uint8_t(std::min(255, grey + 10)), alpha));
            }
        }
    }
    return strip;
}

void PaintTrackingBar(Canvas& strip, int ox, int frame, const ValueNoise& noise) {
    int barTop = (frame * 21) % 260 - 20;
    for (int y = barTop; y < barTop + 16; ++y) {
        if (y < 0 || y >= 240) continue;
        for (int x = 0; x < 320; ++x) {
            double n = noise.Hash(x + frame * 320, y);
            Rgba c = n > 0.8 ? Palette::Pale.WithAlpha(150) : Palette::Ink.WithAlpha(int(70 + 60 * n));
            strip.Blend(ox + x, y, c);
        }
    }
}

Canvas PaintSplodge() {
    Canvas strip(3840, 240);
    ValueNoise noise(321);
    for (int frame = 0; frame < 12; ++frame) {
        int ox = frame * 320;
        SeededRandom random(900 + frame);
        // A cold tint and darker scanlines over the whole still, darker towards the edges.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                double dx = (x - 160) / 160.0, dy = (y - 120) / 120.0;
                int edge = int(std::min(1.0, dx * dx * 0.6 + dy * dy * 0.8) * 90);
                int alpha = 18 + edge + (y % 2 == 0 ? 22 : 0);
                strip.Set(ox + x, y, Palette::Night.WithAlpha(alpha));
            }
        PaintTrackingBar(strip, ox, frame, noise);
        // Colour fringes and drop-outs: short bright dashes that jump from frame to frame.
        for (int i = 0; i < 60; ++i) {
            int x = random.Below(320), y = random.Below(240), length = 3 + random.Below(24);
            Rgba c = i % 3 == 0 ? Palette::Magenta : (i % 3 == 1 ? Palette::Cyan : Palette::White);
            strip.FillRect(ox + x, y, ox + std::min(320, x + length), y + 1,
                           c.WithAlpha(90 + random.Below(120)));
        }
        // The head-switching noise along the bottom edge of every still.
        for (int y = 228; y < 240; ++y) {
            int shift = random.Below(30);
            for (int x = 0; x < 320 - shift; ++x) {
                double n = noise.Hash(x + frame * 7, y * 13);
                strip.Set(ox + x + shift, y,
                          Rgba(uint8_t(60 + 160 * n), uint8_t(60 + 160 * n), uint8_t(80 + 160 * n), 200));
            }
        }
    }
    return strip;
}

Canvas OsdWord(TextPainter& text, const std::string& word, int size, Rgba colour) {
    return Lettering::Trimmed(text.Render(word, Face::MonoBold, size, colour));
}

void PaintPauseBars(Canvas& sheet, int x, int top, int height, Rgba colour) {
    sheet.FillRect(x, top, x + 6, top + height, colour);
    sheet.FillRect(x + 10, top, x + 16, top + height, colour);
}

Canvas PaintPauseFont(TextPainter& text) {
    Canvas sheet(544, 424);
    const char* entries[6] = {"PLAY", "REWIND", "EJECT", "GODMODE", "NOCLIP", "B2D DEBUG"};
    for (int row = 0; row < 6; ++row) {
        int top = row * 48;
        // Highlighted: an inverted bar with a play mark, as a tape deck's menu shows it.
        sheet.FillRect(2, top + 5, 270, top + 43, Palette::White);
        sheet.FillPolygon({{12, top + 13.0}, {26, top + 24.0}, {12, top + 35.0}}, kOsdBlue);
        Canvas dark = OsdWord(text, entries[row], 30, kOsdBlue);
        Lettering::DrawLeft(sheet, dark, {0, top, 272, top + 48}, 36);
        // Plain: white letters with a hard shadow.
        Canvas plain =
            Lettering::WithShadow(OsdWord(text, entries[row], 30, Palette::White), 3, 3, Palette::Ink);
        Lettering::DrawLeft(sheet, plain, {272, top, 544, top + 48}, 36);
    }
    Canvas pause = Lettering::WithShadow(OsdWord(text, "PAUSE", 32, Palette::White), 3, 3, Palette::Ink);
    PaintPauseBars(sheet, 4, 292, 27, Palette::Ink);
    PaintPauseBars(sheet, 1, 289, 27, Palette::White);
    sheet.Draw(pause, 30, 289);
    Canvas cheats =
        Lettering::WithShadow(OsdWord(text, "CHEATS ON", 30, Palette::Yellow), 3, 3, Palette::Ink);
    PaintPauseBars(sheet, 4, 340, 27, Palette::Ink);
    PaintPauseBars(sheet, 1, 337, 27, Palette::Yellow);
    sheet.Draw(cheats, 30, 338);
    Canvas heading = Lettering::WithShadow(OsdWord(text, "MENU", 30, Palette::White), 2, 2, Palette::Ink);
    Lettering::DrawCentred(sheet, heading, {0, 384, 128, 424});
    return sheet;
}
}  // namespace

void AddTapePictures(PictureSet& set, TextPainter& text) {
    set.Add("Resources/UI/noise.png", PaintNoise());
    set.Add("Resources/UI/splodge.png", PaintSplodge());
    set.Add("Resources/Menu/pausefont.png", PaintPauseFont(text));
}
