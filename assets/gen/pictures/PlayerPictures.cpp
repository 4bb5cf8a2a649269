// Vessik, the player: seen from above facing +x, the grab device held in both hands.
#include "Palette.h"
#include "PictureFamilies.h"
#include "SpriteKit.h"

namespace {
constexpr int kFrameW = 13, kFrameH = 33;
enum class DevicePose { Holding, Launching, Pulling, Idle };

struct DeviceGlow {
    Rgba core, halo;
};

// The jacket is the one warm orange of the cast, so the player reads at once among the foes.
constexpr Rgba kJacket = Palette::Clay, kJacketLight = Palette::Tan, kJacketDark = Palette::Rust;

void PaintBody(Canvas& sheet, int ox, int oy) {
    // Shoulders as a rounded capsule across the aim, lit on their upper-left side.
    sheet.FillEllipse(ox + 4.5, oy + 12.5, 3.6, 3.6, kJacket);
    sheet.FillEllipse(ox + 4.5, oy + 23.5, 3.6, 3.6, kJacket);
    sheet.FillRect(ox + 1, oy + 12, ox + 8, oy + 24, kJacket);
    sheet.FillRect(ox + 2, oy + 11, ox + 4, oy + 22, kJacketLight);
    sheet.FillRect(ox + 6, oy + 14, ox + 8, oy + 26, kJacketDark);
    // Arms reach forward over the chest to the grips of the device.
    sheet.Line(ox + 6, oy + 12, ox + 8.5, oy + 15.5, kJacketDark, 2.2);
    sheet.Line(ox + 6, oy + 24, ox + 8.5, oy + 20.5, kJacketDark, 2.2);
    sheet.Set(ox + 9, oy + 15, Palette::Skin);
    sheet.Set(ox + 9, oy + 20, Palette::Skin);
    // The head, ringed in ink so it stands off the shoulders.
    sheet.FillEllipse(ox + 5.5, oy + 18, 3.6, 3.6, Palette::Ink);
    PixelEffects::ShadedEllipse(sheet, ox + 5.5, oy + 18, 2.7, 2.7, Palette::RustDark, Palette::Rust,
                                Palette::Night);
    sheet.Set(ox + 7, oy + 18, Palette::SkinDark);
}

void PaintDevice(Canvas& sheet, int ox, int oy, DevicePose pose, DeviceGlow glow) {
    // The body of the device and its three prongs; the prongs open to pull and to launch.
    sheet.FillRect(ox + 7, oy + 16, ox + 11, oy + 21, Palette::Steel);
    sheet.FillRect(ox + 7, oy + 16, ox + 11, oy + 17, Palette::SteelLight);
    sheet.FillRect(ox + 8, oy + 17, ox + 10, oy + 20, Palette::Slate);
    int spread = pose == DevicePose::Holding ? 0 : (pose == DevicePose::Idle ? 1 : 2);
    Rgba prong = Palette::Fog;
    sheet.PixelLine(ox + 11, oy + 17 - spread, ox + 12, oy + 16 - spread, prong);
    sheet.PixelLine(ox + 11, oy + 20 + spread, ox + 12, oy + 21 + spread, prong);
    sheet.Set(ox + 11, oy + 18, Palette::SteelLight);
    sheet.Set(ox + 11, oy + 19, Palette::SteelLight);
    switch (pose) {
        case DevicePose::Idle:
            sheet.Set(ox + 9, oy + 18, glow.halo);
            break;
        case DevicePose::Holding:
            sheet.FillRect(ox + 8, oy + 18, ox + 10, oy + 19, glow.core);
            sheet.Set(ox + 12, oy + 18, glow.halo);
            sheet.Set(ox + 12, oy + 19, glow.halo);
            break;
        case DevicePose::Pulling:
            sheet.FillRect(ox + 8, oy + 17, ox + 10, oy + 20, glow.halo);
            sheet.Set(ox + 9, oy + 18, glow.core);
            sheet.Set(ox + 12, oy + 17, glow.halo.WithAlpha(160));
            sheet.Set(ox + 12, oy + 20, glow.halo.WithAlpha(160));
            sheet.Set(ox + 12, oy + 18, glow.core.WithAlpha(200));
            break;
        case DevicePose::Launching:
            sheet.FillRect(ox + 8, oy + 17, ox + 10, oy + 20, glow.core);
            sheet.FillEllipse(ox + 12, oy + 18.5, 1.6, 3.5, glow.halo);
            sheet.FillRect(ox + 11, oy + 18, ox + 13, oy + 19 + 1, glow.core);
            break;
    }
}

Canvas PaintPlayerSheet() {
    Canvas sheet(52, 66);
    const DevicePose poses[4] = {DevicePose::Holding, DevicePose::Launching, DevicePose::Pulling,
                                 DevicePose::Idle};
    // Row 0 the normal device (amber), row 1 the overcharged one (white-blue).
    const DeviceGlow glows[2] = {{Palette::Yellow, Palette::Orange}, {Palette::White, Palette::Cyan}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column) {
            // Each frame is painted on its own so nothing reaches into the next one.
            Canvas frame(kFrameW, kFrameH);
            PaintBody(frame, 0, 0);
            PaintDevice(frame, 0, 0, poses[column], glows[row]);
            SpriteKit::Finish(frame, {0, 0, kFrameW, kFrameH});
            if (poses[column] != DevicePose::Idle) {
                // The glow spills over the outline.
                frame.Blend(12, 18, glows[row].halo.WithAlpha(170));
                frame.Blend(12, 19, glows[row].halo.WithAlpha(170));
            }
            sheet.Draw(frame, column * kFrameW, row * kFrameH);
        }
    return sheet;
}
}  // namespace

void AddPlayerPictures(PictureSet& set) {
    set.Add("Resources/vessik.png", PaintPlayerSheet());
    set.Add("Resources/vessik_feet.png",
            SpriteKit::StrideStrip(Palette::RustDark, Palette::Rust, Palette::Slate));
}
