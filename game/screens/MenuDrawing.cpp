#include "game/screens/MenuDrawing.h"

#include <cmath>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"

uint32_t MenuDrawing::PackRgba(int red, int green, int blue, int alpha) {
    auto channel = [](int value) { return static_cast<uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value); };
    return channel(alpha) << 24 | channel(blue) << 16 | channel(green) << 8 | channel(red);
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
    int alpha = static_cast<int>(std::floor(remaining * 255));
    Fill(0, 0, width, height, PackRgba(218, 193, 115, alpha));
}

void MenuDrawing::PaintStretched(const Bitmap* picture, double width, double height) {
    GameEngine* engine = GameEngine::GetSingleton();
    if (!picture) {
        engine->DrawBitmap(picture);  // the engine's null-bitmap report
        return;
    }
    engine->SetWorldMatrix(
        Matrix2x3::CreateScalingMatrix(width / picture->GetWidth(), height / picture->GetHeight()));
    engine->DrawBitmap(picture);
}
