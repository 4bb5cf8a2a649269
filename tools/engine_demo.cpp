// A tour of the drawing layer: every primitive, text in boxes, and bitmaps under rotation,
// scale, shear and opacity, drawn through GameEngine. Escape quits.
//   engine_demo                        opens the window
//   engine_demo --screenshot out.png   renders one frame off-screen and writes it
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/Font.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlRenderDevice.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kWidth = 1920, kHeight = 1080;
const char* const kPicturePath = "/tmp/korvel_engine_demo_picture.png";

// A 32x32 picture: a checker of two greens, a red-to-yellow band, a transparent corner
// and a dark outline, so sampling, orientation and alpha all show.
bool WriteDemoPicture(const char* path) {
    std::vector<uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Squares of 4 pixels: (4, 0) gives the odd sum 1 and the darker green, (4, 4) the
            // even sum 2 and the lighter. Each later test overwrites the earlier ones, so their
            // order matters.
            uint32_t argb = ((x / 4 + y / 4) % 2) ? 0xFF2E8B57 : 0xFF90EE90;
            // The green byte grows with x over full red: x = 16 gives 128 and the colour
            // 0xFFFF8000, an orange.
            if (y >= 12 && y < 20) argb = 0xFF000000 | 0xFF0000 | static_cast<uint32_t>(x * 8) << 8;
            if (x + y < 10) argb = 0x00000000;
            // Coming after the transparent corner, the outline stays opaque there; coming before
            // the blue patch, it is covered by it.
            if (x == 0 || y == 0 || x == 31 || y == 31) argb = 0xFF1A1A2E;
            if (x >= 24 && y < 8) argb = 0xFF3050FF;  // the top-right corner is blue
            pixels[static_cast<size_t>(y) * 32 + x] = argb;
        }
    }
    // The surface borrows the vector's memory instead of copying it, so `pixels` must live until
    // the surface is freed. The pitch is in bytes, four to a pixel.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool saved = IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// Builds its bitmaps and fonts in Start, drops them in End and redraws the whole scene in each
// Paint. Font, colour, matrices and interpolation mode are engine state that outlasts a draw call,
// so each section sets what it needs and puts the transform back. Between frames only m_Time
// changes the scene, turning one star and one bitmap.
class EngineDemo : public AbstractGame {
public:
    void Initialize(GameSettings& settings) override {
        settings.SetWindowTitle(String("Korvel engine demo"));
        settings.m_WindowWidth = kWidth;
        settings.m_WindowHeight = kHeight;
    }

    void Start() override {
        if (!WriteDemoPicture(kPicturePath)) std::fprintf(stderr, "cannot write %s\n", kPicturePath);
        m_Picture = std::make_unique<Bitmap>(String(kPicturePath));
        // The file is gone once this runs, so the Bitmap constructor has to have finished reading
        // it.
        std::remove(kPicturePath);
        // Half of each side, 960x540, which is the quarter of the window that PaintScreenCopy
        // shows.
        m_Capture = std::make_unique<Bitmap>(kWidth / 2, kHeight / 2);
        m_Title = std::make_unique<Font>(36.0, String("DejaVu Sans"));
        m_Label = std::make_unique<Font>(18.0, String("Consolas"));
        m_Boxed = std::make_unique<Font>(22.0, String("DejaVu Sans"));
    }

    // Paint dereferences m_Boxed, m_Picture and m_Capture, so it must not run after this until
    // Start has made them again.
    void End() override {
        m_Picture.reset();
        m_Capture.reset();
        m_Title.reset();
        m_Label.reset();
        m_Boxed.reset();
    }

    void Tick(double deltaTime) override {
        m_Time += deltaTime;
        if (GameEngine::GetSingleton()->IsKeyboardKeyPressed(VK_ESCAPE))
            GameEngine::GetSingleton()->PostQuit(0);
    }

    void Paint(Rect) override {
        GameEngine& engine = *GameEngine::GetSingleton();
        engine.ClearBackground(0xFF2A2320);  // dark slate
        PaintShapes(engine);
        PaintText(engine);
        PaintBitmaps(engine);
        // Copies what is already on the screen, so it has to follow the other sections. The title
        // is drawn later and does not appear in the copy.
        PaintScreenCopy(engine);
        ResetTransform(engine);
        engine.SetFont(m_Title.get());
        engine.SetColor(0xFFFFFFFF);
        engine.DrawString(String("Korvel engine demo  -  Escape quits"), 40, 20);
        engine.SetFont(nullptr);
    }

private:
    static void ResetTransform(GameEngine& engine) {
        engine.SetWorldMatrix(Matrix2x3());
        engine.SetViewMatrix(Matrix2x3());
    }

    // Leaves its grey as the current colour and no font selected, so callers set their own colour
    // before drawing more shapes or text.
    void Label(GameEngine& engine, const char* text, double x, double y) {
        engine.SetFont(m_Label.get());
        engine.SetColor(0xFFD0D0D0);
        engine.DrawString(String(text), x, y);
        engine.SetFont(nullptr);
    }

    void PaintShapes(GameEngine& engine) {
        ResetTransform(engine);
        Label(engine, "Lines 0 (hairline), 1, 2, 4, 8 px", 40, 90);
        for (int i = 0; i < 5; ++i) {
            double widths[5] = {0, 1, 2, 4, 8};
            engine.SetColor(0xFF40C0FF);
            // The left ends are 22 px apart and the right ends 30, so the lines fan out: the first
            // runs from y 130 to 120, the last from 218 to 240.
            engine.DrawLine(40, 130 + i * 22, 400, 120 + i * 30, widths[i]);
        }
        Label(engine, "Rectangles: fill, 1 and 5 px outlines, alpha", 40, 290);
        engine.SetColor(0xFF3050E0);
        engine.FillRect(40, 320, 160, 420);
        engine.SetColor(0xFFE0E0E0);
        engine.DrawRect(190, 320, 310, 420, 1);
        engine.DrawRect(340, 320, 460, 420, 5);
        engine.SetColor(0x8000C000);
        // The high byte 0x80 is about half opacity. The rectangle overlaps both the filled one and
        // the left edge of the 1 px outline, so blending shows over each.
        engine.FillRect(100, 370, 220, 450);
        Label(engine, "Ellipses: fill, 3 px outline, rotated 30", 40, 470);
        engine.SetColor(0xFF00A0FF);
        engine.FillEllipse(110, 560, 70, 45);
        engine.SetColor(0xFFFFFFFF);
        engine.DrawEllipse(270, 560, 60, 60, 3);
        // The left factor applies first: the ellipse turns about its own centre at the origin and
        // is then moved to (420, 560). Swapped, the rotation would swing it around the window's
        // corner.
        engine.SetWorldMatrix(Matrix2x3::CreateRotationMatrix(kPi / 6) *
                              Matrix2x3::CreateTranslationMatrix(420, 560));
        engine.SetColor(0xFF9050FF);
        engine.FillEllipse(0, 0, 60, 25);
        ResetTransform(engine);
        Label(engine, "Polygons: outline, concave fills", 40, 640);
        std::vector<Vector2d> star;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart alternate between radius 70 and 30. The first is (0,
            // -70), the top tip since y grows downwards; the second is about (17.6, -24.3).
            double radius = i % 2 ? 30 : 70, angle = -kPi / 2 + i * kPi / 5;
            star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
        }
        engine.SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(110, 760));
        engine.SetColor(0xFF20E0E0);
        engine.DrawPolygon(star.data(), static_cast<int>(star.size()), 3);
        // The star's points surround the origin, so it spins in place; m_Time serves directly as
        // the angle in radians.
        engine.SetWorldMatrix(Matrix2x3::CreateRotationMatrix(m_Time) *
                              Matrix2x3::CreateTranslationMatrix(270, 760));
        engine.SetColor(0xFF20A0FF);
        engine.FillPolygon(star.data(), static_cast<int>(star.size()));
        ResetTransform(engine);
        // A U shape whose notch, x 390 to 440 above y 790, must stay empty. A fill that took the
        // hull instead would cover it.
        Vector2d u[8] = {{360, 700}, {390, 700}, {390, 790}, {440, 790},
                         {440, 700}, {470, 700}, {470, 820}, {360, 820}};
        engine.SetColor(0xFF60FF60);
        engine.FillPolygon(u, 8);
    }

    void TextBox(GameEngine& engine, const char* text, double left, double top, double right, double bottom,
                 TextAlignment alignment, ParagraphAlignment paragraph) {
        engine.SetColor(0xFF606060);
        engine.DrawRect(left, top, right, bottom, 1);
        // Alignment is stored in the shared font and stays there after the call, so other users of
        // m_Boxed set it for themselves.
        m_Boxed->SetTextAlignment(alignment);
        m_Boxed->SetParagraphAlignment(paragraph);
        engine.SetFont(m_Boxed.get());
        engine.SetColor(0xFFFFFFFF);
        engine.DrawString(String(text), left, top, right, bottom);
        engine.SetFont(nullptr);
    }

    void PaintText(GameEngine& engine) {
        ResetTransform(engine);
        Label(engine, "Text in boxes: leading/near, centre/centre, trailing/far", 540, 90);
        TextBox(engine, "Leading, near", 540, 120, 780, 200, TextAlignment::Leading,
                ParagraphAlignment::Near);
        TextBox(engine, "Centred both ways", 800, 120, 1040, 200, TextAlignment::Centre,
                ParagraphAlignment::Centre);
        TextBox(engine, "Trailing, far", 1060, 120, 1300, 200, TextAlignment::Trailing,
                ParagraphAlignment::Far);
        Label(engine, "Wrapped at words and clipped to the box:", 540, 220);
        TextBox(engine,
                "The combo banks four seconds after the last kill. A long paragraph wraps at the last space "
                "that fits and what falls below the box is cut off, mid-line if need be.",
                540, 250, 900, 350, TextAlignment::Leading, ParagraphAlignment::Near);
        Label(engine, "Unbounded (right, bottom -1):", 1000, 220);
        engine.SetFont(m_Boxed.get());
        m_Boxed->SetTextAlignment(TextAlignment::Leading);
        m_Boxed->SetParagraphAlignment(ParagraphAlignment::Near);
        engine.SetColor(0xFF40E0FF);
        engine.DrawString(String("Runs on past any box\nand keeps its line feeds"), 1000, 250);
        Label(engine, "Default font (Consolas 12 -> DejaVu Sans Mono), aliased text, rotated text:", 540,
              380);
        // Label has just cleared the font, so this string is drawn with the engine's default one.
        engine.SetColor(0xFFFFFFFF);
        engine.DrawString(String("The default engine font at 12 pixels."), 540, 410);
        engine.SetTextAntialiasMode(false);
        engine.SetFont(m_Boxed.get());
        engine.DrawString(String("Aliased text, as the level play screen draws it"), 540, 430);
        // The mode is engine state; left off, it would alias the rotated text below and whatever
        // text follows.
        engine.SetTextAntialiasMode(true);
        engine.SetWorldMatrix(Matrix2x3::CreateRotationMatrix(-kPi / 12) *
                              Matrix2x3::CreateTranslationMatrix(560, 520));
        engine.SetColor(0xFF80FFFF);
        // Drawn at the origin so that the rotation pivots on the text's own starting point, which
        // the translation then puts at (560, 520).
        engine.DrawString(String("Text obeys the transform"), 0, 0);
        engine.SetFont(nullptr);
        ResetTransform(engine);
    }

    void PaintBitmaps(GameEngine& engine) {
        ResetTransform(engine);
        Label(engine, "Bitmap 32x32: plain, 3x nearest, 3x linear, rotating, sheared", 540, 580);
        engine.SetBitmapInterpolationMode(BitmapInterpolationMode::NearestNeighbor);
        m_Picture->SetOpacity(1.0);
        engine.DrawBitmap(m_Picture.get(), 540, 640);
        // Three times 32 is 96 px, so this copy spans x 600 to 696 and leaves a gap before the
        // linear one at 720.
        engine.SetWorldMatrix(Matrix2x3::CreateScalingMatrix(3) *
                              Matrix2x3::CreateTranslationMatrix(600, 610));
        engine.DrawBitmap(m_Picture.get());
        engine.SetBitmapInterpolationMode(BitmapInterpolationMode::Linear);
        engine.SetWorldMatrix(Matrix2x3::CreateScalingMatrix(3) *
                              Matrix2x3::CreateTranslationMatrix(720, 610));
        engine.DrawBitmap(m_Picture.get());
        engine.SetBitmapInterpolationMode(BitmapInterpolationMode::NearestNeighbor);
        // Moving by -16 first puts the picture's centre on the origin, so scaling and turning
        // happen about it; the centre ends at (920, 658), level with the middle of the 96 px
        // copies. That move comes before the scale and so counts in picture pixels. The 0.6 keeps
        // the picture tilted even at time zero.
        engine.SetWorldMatrix(
            Matrix2x3::CreateTranslationMatrix(-16, -16) * Matrix2x3::CreateScalingMatrix(2.5) *
            Matrix2x3::CreateRotationMatrix(0.6 + m_Time) * Matrix2x3::CreateTranslationMatrix(920, 658));
        engine.DrawBitmap(m_Picture.get());
        // Each picture row moves 1.5 px further right than the one above, so the bottom edge sits
        // 48 px to the right of the top edge.
        engine.SetWorldMatrix(Matrix2x3(3, 0, 1.5, 3, 1000, 610));  // sheared along x
        engine.DrawBitmap(m_Picture.get());
        ResetTransform(engine);
        Label(engine, "Opacity 1, .75, .5, .25; source rect (16, 0, 32, 16)", 540, 730);
        engine.SetColor(0xFFFFFFFF);
        // A white bar behind the row of pictures, which span y 760 to 824, so that it shows
        // through them as their opacity falls.
        engine.FillRect(540, 790, 1000, 800);
        for (int i = 0; i < 4; ++i) {
            m_Picture->SetOpacity(1.0 - i * 0.25);
            engine.SetWorldMatrix(Matrix2x3::CreateScalingMatrix(2) *
                                  Matrix2x3::CreateTranslationMatrix(540 + i * 90, 760));
            engine.DrawBitmap(m_Picture.get());
        }
        // Opacity belongs to the bitmap and persists; without this the next draw would still be at
        // 0.25.
        m_Picture->SetOpacity(1.0);
        engine.SetWorldMatrix(Matrix2x3::CreateScalingMatrix(4) *
                              Matrix2x3::CreateTranslationMatrix(920, 760));
        // Takes the picture's top-right 16x16 quarter and shows it 64 px wide. The blue corner,
        // starting at x = 24, lands at 920 + (24 - 16) * 4 = 952.
        engine.DrawBitmap(m_Picture.get(), 0, 0, 16, 0, 32, 16);
        ResetTransform(engine);
    }

    void PaintScreenCopy(GameEngine& engine) {
        ResetTransform(engine);
        // Everything drawn so far, top-left quarter, shown again at half size.
        m_Capture->CopyFromScreen();
        Label(engine, "CopyFromScreen: top-left quarter, half size", 1340, 580);
        engine.SetColor(0xFF000000);
        // A black backing for the copy, which covers 480x270 px from (1340, 620); it stands out 4
        // px at the left, top and right.
        engine.FillRect(1336, 616, 1824, 890);
        engine.SetBitmapInterpolationMode(BitmapInterpolationMode::Linear);
        engine.SetWorldMatrix(Matrix2x3::CreateScalingMatrix(0.5) *
                              Matrix2x3::CreateTranslationMatrix(1340, 620));
        engine.DrawBitmap(m_Capture.get());
        engine.SetBitmapInterpolationMode(BitmapInterpolationMode::NearestNeighbor);
        ResetTransform(engine);
    }

    double m_Time = 0.0;
    std::unique_ptr<Bitmap> m_Picture, m_Capture;
    std::unique_ptr<Font> m_Title, m_Label, m_Boxed;
};

// Drives the engine by hand instead of through Run, so that the picture can be saved between the
// last loop pass and ShutDown. The result is the process exit code: 0 when the file was written, 1
// otherwise.
int RenderScreenshot(const char* path) {
    // The off-screen driver draws through EGL into memory: no display is needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto platform = std::make_unique<HeadlessPlatform>();
    // Ownership moves to the engine on the next line, so this plain pointer is kept to ask about
    // pending events.
    HeadlessPlatform* headless = platform.get();
    GameEngine::UsePlatform(std::move(platform));
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetGame(new EngineDemo);
    if (!engine->StartUp()) {
        std::fprintf(stderr, "the engine could not start\n");
        return 1;
    }
    while (headless->HasPendingEvents()) engine->RunLoopPass();
    // Runs once more after the queue is empty, so at least one pass happens even when no event was
    // waiting at the start.
    engine->RunLoopPass();
    bool saved = engine->GetRenderDevice()->SaveScreenshot(path);
    std::printf("%s %s (%s renderer)\n", saved ? "wrote" : "could not write", path,
                engine->GetRenderDevice()->GetRendererName().c_str());
    engine->ShutDown();
    GameEngine::DestroySingleton();
    return saved ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) return RenderScreenshot(argv[2]);
    // Any other argument list ends with code 2, which sets wrong usage apart from a failed
    // screenshot's 1.
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--screenshot out.png]\n", argv[0]);
        return 2;
    }
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetGame(new EngineDemo);
    return engine->Run();
}
