/*
 * Stateless drawing steps on the one engine object: rectangles go through Fill, pictures through
 * the engine's DrawBitmap. The matrices are engine state that outlasts a call: PaintStretched and
 * PaintGlare replace the world matrix and leave it so, while Fill sets none, so a caller sets its
 * own or runs ResetTransforms before drawing in plain coordinates.
 */
#include "game/screens/MenuDrawing.h"

#include <cmath>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"

uint32_t MenuDrawing::PackRgba(int red, int green, int blue, int alpha) {
    // Clamping comes before the shifts, so an out-of-range value can't spill into a neighbouring
    // byte; (218, 193, 115, 127) packs to 0x7F73C1DA.
    auto channel = [](int value) { return static_cast<uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value); };
    return channel(alpha) << 24 | channel(blue) << 16 | channel(green) << 8 | channel(red);
}

bool MenuDrawing::IsDrawable(const Bitmap* bitmap) {
    if (bitmap) return true;
    GameEngine::GetSingleton()->DrawBitmap(bitmap);  // reports the null bitmap and stops
    return false;
}

void MenuDrawing::ResetTransforms() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
    engine->SetViewMatrix(Matrix2x3::CreateIdentityMatrix());
}

void MenuDrawing::Fill(double left, double top, double right, double bottom, uint32_t packedColor) {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetColor(packedColor);
    engine->FillRect(left, top, right, bottom);
}

void MenuDrawing::PaintOpeningFlash(int width, int height, double remaining) {
    // With half the flash left this is floor(127.5) = 127.
    int alpha = static_cast<int>(std::floor(remaining * 255));
    Fill(0, 0, width, height, PackRgba(218, 193, 115, alpha));
}

void MenuDrawing::PaintStretched(const Bitmap* picture, double width, double height) {
    GameEngine* engine = GameEngine::GetSingleton();
    // The picture's size is read below, so null has to be turned away first.
    if (!IsDrawable(picture)) return;
    engine->SetWorldMatrix(
        Matrix2x3::CreateScalingMatrix(width / picture->GetWidth(), height / picture->GetHeight()));
    engine->DrawBitmap(picture);
}

void MenuDrawing::PaintBandedBackground(int width, int height, double time) {
    constexpr int kBands = 60;
    // The + 1 makes up for the truncated division: at height 270 a band is 5 px and sixty reach
    // 300, leaving no bare strip below.
    int bandHeight = height / kBands + 1;
    for (int i = 0; i < kBands; ++i) {
        int red = static_cast<int>(std::fabs(std::sin((i / 100.0 + time) * 1.1)) * 100);
        Fill(0, i * bandHeight, width, (i + 1) * bandHeight, PackRgba(red, 20, 50, 255));
    }
}

void MenuDrawing::PaintScanlines(int width, int height) {
    for (int k = 0; k < height / 10; ++k) {
        if (k % 5 == 0) continue;  // both lines of this pair are fully transparent
        constexpr int alpha = 5;
        Fill(0, 5 * k, width, 5 * k + 2, PackRgba(200, 200, 200, alpha));
        Fill(0, 10 * k + 4, width, 10 * k + 6, PackRgba(10, 10, 10, 4 * alpha));
    }
}

void MenuDrawing::PaintGlare(Bitmap* glare, double opacity) {
    GameEngine* engine = GameEngine::GetSingleton();
    if (!IsDrawable(glare)) return;
    glare->SetOpacity(opacity);
    // Scaled first, then moved: under an identity view, picture pixel (80, 24) lands on the
    // screen's origin.
    engine->SetWorldMatrix(Matrix2x3::CreateScalingMatrix(5) *
                           Matrix2x3::CreateTranslationMatrix(-400, -120));
    engine->DrawBitmap(glare);
}
