// One frame of a busy scene at 1920x1080 drawn through GameEngine, against the same
// list of draws sent straight to SDL_RenderGeometry on the same renderer. Prints both
// medians and, last, the ratio engine / raw.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/Font.h"
#include "engine/GameEngine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlRenderDevice.h"

namespace {
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kSprites = 500, kLines = 300, kStrings = 20;
// Warm-up frames run both paths untimed, which keeps first-use costs out of the medians.
constexpr int kWarmUpFrames = 10, kMeasuredFrames = 60;

struct Sprite {
    double x, y, angle, opacity;
    int sheetColumn;
};
struct Line {
    double x1, y1, x2, y2;
};

// The scene both paths draw; the sprites turn a little every frame.
struct Scene {
    std::vector<Sprite> sprites;
    std::vector<Line> lines;
    std::vector<std::string> strings;
    // Advanced by main after both paths have drawn, so each pair of frames shows the same angles.
    int frame = 0;

    // Everything is computed from the index with no random numbers, so each run draws the same
    // scene. Sprites fill 20 rows of 25: sprite 26 sits at (132, 108) with opacity 0.6 and sheet
    // column 2.
    Scene() {
        for (int i = 0; i < kSprites; ++i) {
            sprites.push_back(
                {60.0 + (i % 25) * 72.0, 60.0 + (i / 25) * 48.0, i * 0.37, 0.5 + (i % 5) * 0.1, i % 4});
        }
        for (int i = 0; i < kLines; ++i) {
            double x = (i * 97) % kWidth, y = (i * 53) % kHeight;
            lines.push_back({x, y, x + 40 + (i % 7) * 20, y + 15 + (i % 3) * 30});
        }
        for (int i = 0; i < kStrings; ++i)
            strings.push_back("Score " + std::to_string(i * 1250) + "  combo x" + std::to_string(i % 6));
    }
    double SpriteAngle(const Sprite& s) const { return s.angle + frame * 0.02; }
};

// Writes a generated PNG and returns its path, since the bitmaps are loaded by file name. The
// surface borrows `pixels` and makes no copy, so it must be freed before the vector goes.
std::string WriteSheet(const std::string& name, int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In each 16-pixel cell, columns 2 to 13 are opaque and the two at either side have
            // alpha 64 of 255, so the picture holds both solid and translucent pixels.
            uint32_t alpha = ((x % 16) > 1 && (x % 16) < 14) ? 0xFF000000u : 0x40000000u;
            pixels[static_cast<size_t>(y) * width + x] =
                alpha | ((x * 7) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 | 0x40;
        }
    }
    std::string path = "/tmp/korvel_draw_bench_" + name;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

// The engine's side of the comparison. It also owns the ground and sheet bitmaps whose textures
// RawFrame draws, so RawFrame::Draw must not run after End has released them.
class BenchGame : public AbstractGame {
public:
    // Borrowed, and to be set before the first Paint, which does not check it.
    Scene* scene = nullptr;
    void Initialize(GameSettings& settings) override {
        settings.m_WindowWidth = kWidth;
        settings.m_WindowHeight = kHeight;
        // With vertical sync on, the times would follow the display's refresh and not the cost of
        // drawing.
        settings.m_EnableVSync = false;
    }
    void Start() override {
        std::string groundPath = WriteSheet("ground.png", 640, 360);
        std::string sheetPath = WriteSheet("sheet.png", 64, 16);
        ground = std::make_unique<Bitmap>(String(groundPath.c_str()));
        sheet = std::make_unique<Bitmap>(String(sheetPath.c_str()));
        capture = std::make_unique<Bitmap>(kWidth, kHeight);
        font = std::make_unique<Font>(20.0, String("Consolas"));
        std::remove(groundPath.c_str());
        std::remove(sheetPath.c_str());
        GameEngine::GetSingleton()->SetBitmapInterpolationMode(BitmapInterpolationMode::NearestNeighbor);
    }
    void End() override {
        ground.reset();
        sheet.reset();
        capture.reset();
        font.reset();
    }
    void Paint(Rect) override {
        GameEngine& engine = *GameEngine::GetSingleton();
        // The 640x360 ground scaled by 3 covers the 1920x1080 window exactly.
        engine.SetWorldMatrix(Matrix2x3::CreateScalingMatrix(3));
        engine.DrawBitmap(ground.get());
        for (const Sprite& s : scene->sprites) {
            // The order matters: the 16-pixel cell is first centred on the origin, then turned,
            // then moved to its place. Moving it before the turn would swing the sprite around the
            // origin.
            engine.SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(-8, -8) *
                                  Matrix2x3::CreateRotationMatrix(scene->SpriteAngle(s)) *
                                  Matrix2x3::CreateTranslationMatrix(s.x, s.y));
            // The sprites share one bitmap, so its opacity has to be set again before every draw.
            sheet->SetOpacity(s.opacity);
            engine.DrawBitmap(sheet.get(), 0, 0, s.sheetColumn * 16, 0, s.sheetColumn * 16 + 16, 16);
        }
        // Back to the identity, or the lines and text would inherit the last sprite's rotation and
        // position.
        engine.SetWorldMatrix(Matrix2x3());
        engine.SetColor(0xFF20C0FF);
        for (const Line& l : scene->lines) engine.DrawLine(l.x1, l.y1, l.x2, l.y2, 1.5);
        engine.SetColor(0xFFFFFFFF);
        engine.SetFont(font.get());
        for (int i = 0; i < kStrings; ++i) {
            engine.DrawString(String(scene->strings[i].c_str()), 20, 20 + i * 30, 420, 50 + i * 30);
        }
        engine.SetFont(nullptr);
        // This copy is part of the timed work; RawFrame::Draw matches it with its own copy into
        // m_Capture.
        capture->CopyFromScreen();
    }

    std::unique_ptr<Bitmap> ground, sheet, capture;
    std::unique_ptr<Font> font;
};

// The same frame, straight to SDL: vertices made inline, one geometry call per item.
class RawFrame {
public:
    RawFrame(SDL_Renderer* renderer, BenchGame& game) : m_Renderer(renderer), m_Game(game) {
        // The frame is drawn into this off-screen texture first, so that it can be copied both to
        // the capture texture and to the window. Its blend mode is off to make those copies
        // overwrite what is there.
        m_Target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        SDL_SetTextureBlendMode(m_Target, SDL_BLENDMODE_NONE);
        m_Capture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 20);
        // Each string is rasterised once here, so a raw frame draws it as a single textured quad
        // with no glyph work.
        for (const std::string& text : game.scene->strings) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
            m_Text.push_back({SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h});
            SDL_FreeSurface(surface);
        }
        TTF_CloseFont(font);
    }
    ~RawFrame() {
        for (auto& t : m_Text) SDL_DestroyTexture(t.texture);
        SDL_DestroyTexture(m_Capture);
        SDL_DestroyTexture(m_Target);
    }

    void Draw(const Scene& scene) {
        SDL_SetRenderTarget(m_Renderer, m_Target);
        SDL_SetRenderDrawColor(m_Renderer, 255, 255, 255, 255);
        SDL_RenderClear(m_Renderer);
        SDL_Texture* ground = m_Game.ground->GetTexture();
        SDL_SetTextureScaleMode(ground, SDL_ScaleModeNearest);
        Quad(ground, 0, 0, 1, 0, 0, 1, 0, 0, 640 * 3, 360 * 3, 0, 0, 1, 1, {255, 255, 255, 255});
        SDL_Texture* sheet = m_Game.sheet->GetTexture();
        for (const Sprite& s : scene.sprites) {
            double angle = scene.SpriteAngle(s), c = std::cos(angle), sn = std::sin(angle);
            SDL_Color tint{255, 255, 255, static_cast<Uint8>(std::lround(s.opacity * 255))};
            // The offset is chosen so that the cell's centre (8, 8) lands on (s.x, s.y) after the
            // turn; at angle 0 it is just (s.x - 8, s.y - 8). Column 1 of the four reads u from
            // 0.25 to 0.5.
            Quad(sheet, s.x - 8 * c + 8 * sn, s.y - 8 * sn - 8 * c, c, sn, -sn, c, 0, 0, 16, 16,
                 s.sheetColumn / 4.0, 0, (s.sheetColumn + 1) / 4.0, 1, tint);
        }
        for (const Line& l : scene.lines) {
            // The length cannot be 0, since each line of the scene spans at least 40 by 15 pixels.
            // The normal is scaled to 0.75, half the line width of 1.5, and the four corners lie
            // that far to either side.
            double dx = l.x2 - l.x1, dy = l.y2 - l.y1, length = std::hypot(dx, dy);
            double nx = -dy / length * 0.75, ny = dx / length * 0.75;
            SDL_Color color{255, 192, 32, 255};
            SDL_Vertex v[4] = {{{float(l.x1 + nx), float(l.y1 + ny)}, color, {0, 0}},
                               {{float(l.x2 + nx), float(l.y2 + ny)}, color, {0, 0}},
                               {{float(l.x2 - nx), float(l.y2 - ny)}, color, {0, 0}},
                               {{float(l.x1 - nx), float(l.y1 - ny)}, color, {0, 0}}};
            int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(m_Renderer, nullptr, v, 4, indices, 6);
        }
        for (size_t i = 0; i < m_Text.size(); ++i) {
            const TextTexture& t = m_Text[i];
            // Text rows are 30 pixels apart, so taller text is cut and not squeezed: a height of
            // 40 draws 30 pixels with v ending at 0.75.
            Quad(t.texture, 20, 20 + i * 30.0, 1, 0, 0, 1, 0, 0, t.width, std::min(t.height, 30), 0, 0, 1,
                 std::min(t.height, 30) / double(t.height), {255, 255, 255, 255});
        }
        SDL_Rect all{0, 0, kWidth, kHeight};
        SDL_SetRenderTarget(m_Renderer, m_Capture);
        SDL_RenderCopy(m_Renderer, m_Target, &all, &all);
        SDL_SetRenderTarget(m_Renderer, nullptr);
        SDL_RenderCopy(m_Renderer, m_Target, nullptr, nullptr);
        SDL_RenderPresent(m_Renderer);
        // FinishFrame reads from the current target, so leaving m_Target bound makes it read the
        // texture this frame was drawn into.
        SDL_SetRenderTarget(m_Renderer, m_Target);
    }

private:
    struct TextTexture {
        SDL_Texture* texture;
        int width, height;
    };
    // A textured rectangle (x0, y0)-(x1, y1) under the transform (m11, m12, m21, m22) at (tx, ty).
    void Quad(SDL_Texture* texture, double tx, double ty, double m11, double m12, double m21, double m22,
              double x0, double y0, double x1, double y1, double u0, double v0, double u1, double v1,
              SDL_Color tint) {
        auto at = [&](double x, double y, double u, double v) {
            return SDL_Vertex{
                {float(tx + x * m11 + y * m21), float(ty + x * m12 + y * m22)}, tint, {float(u), float(v)}};
        };
        SDL_Vertex v[4] = {at(x0, y0, u0, v0), at(x1, y0, u1, v0), at(x1, y1, u1, v1), at(x0, y1, u0, v1)};
        int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(m_Renderer, texture, v, 4, indices, 6);
    }

    SDL_Renderer* m_Renderer;
    BenchGame& m_Game;
    SDL_Texture* m_Target;
    SDL_Texture* m_Capture;
    std::vector<TextTexture> m_Text;
};

// Waits for the rasteriser: a one-pixel read cannot finish before the frame has.
void FinishFrame(SDL_Renderer* renderer) {
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// Works on a copy, so the caller's order survives the sort. It needs at least one value; for an
// even count it returns the upper of the two middle ones, index 30 of 60.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Both callables timed here end with FinishFrame, so the result covers the rendering itself and
// not just the queuing of commands.
template <typename F>
double TimeMs(F&& draw) {
    auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main() {
    Scene scene;
    auto platformOwner = std::make_unique<HeadlessPlatform>();
    // Ownership moves to the engine in the next statement; this pointer stays behind to drive the
    // clock and poll for events.
    HeadlessPlatform* platform = platformOwner.get();
    GameEngine::UsePlatform(std::move(platformOwner));
    GameEngine* engine = GameEngine::GetSingleton();
    auto* game = new BenchGame;
    game->scene = &scene;
    engine->SetGame(game);
    if (!engine->StartUp()) {
        std::fprintf(stderr, "the engine could not start\n");
        return 1;
    }
    while (platform->HasPendingEvents()) engine->RunLoopPass();
    SDL_Renderer* renderer = engine->GetRenderDevice()->GetRenderer();
    std::printf("renderer: %s, %dx%d, %d sprites, %d lines, %d strings, one screen copy\n",
                engine->GetRenderDevice()->GetRendererName().c_str(), kWidth, kHeight, kSprites, kLines,
                kStrings);

    // Built after StartUp because it needs the engine's renderer. Sharing that renderer and the
    // game's bitmaps leaves the way the calls are issued as the main difference between the paths.
    RawFrame raw(renderer, *game);
    auto engineFrame = [&] {
        platform->AdvanceTime(engine->GetPhysicsTimeStep());
        engine->RunLoopPass();
        FinishFrame(renderer);
    };
    auto rawFrame = [&] {
        raw.Draw(scene);
        FinishFrame(renderer);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engineFrame();
        rawFrame();
        ++scene.frame;
    }
    // Interleaved, so both paths see the same machine load.
    std::vector<double> engineTimes, rawTimes;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        engineTimes.push_back(TimeMs(engineFrame));
        rawTimes.push_back(TimeMs(rawFrame));
        ++scene.frame;
    }
    double engineMedian = Median(engineTimes), rawMedian = Median(rawTimes);
    std::printf("engine frame median: %.3f ms\n", engineMedian);
    std::printf("raw SDL_RenderGeometry frame median: %.3f ms\n", rawMedian);
    engine->ShutDown();
    GameEngine::DestroySingleton();
    // A ratio of 1.5 would mean that the engine took half as long again as the raw calls.
    std::printf("ratio: %.3f\n", engineMedian / rawMedian);
    return 0;
}
