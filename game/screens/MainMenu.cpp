#include "game/screens/MainMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"
#include "game/level/LevelProgress.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuEntrySheet.h"
#include "game/screens/MenuKeys.h"

namespace {
constexpr int kSceneWidth = 480, kSceneHeight = 270;
constexpr int kSkyBands = 60;
constexpr int kPalmsPerSide = 5;
constexpr int kGlitchRows = 35;
constexpr int kLogoTrailCopies = 10;
constexpr double kLogoScale = 1.5;
// Room around the logo's trail stack for the copies' offsets (at most 13.5 px at 1.5x).
constexpr int kTrailStackMargin = 24;
// The trail picture's outer glow colour. The stack starts transparent in it, so a faint copy
// alone keeps its hue: a stack of copies is one picture drawn once, as faint as its copies.
constexpr uint32_t kTrailStackClearColour = 0x006c3868;
constexpr int kNoiseFrames = 7;
constexpr int kNoiseFrameWidth = 128, kNoiseFrameHeight = 100;
constexpr int kEntryRowHeight = 43;
constexpr int kEntryColumnWidth = 393;  // highlighted on the left, normal on the right
constexpr int kEchoCopies = 10;         // at most, at the height of the pulse
constexpr int kEchoSpacing = 2;         // pixels between copies
constexpr int kSceneCellSize = 32;

GameEngine* Engine() {
    return GameEngine::GetSingleton();
}
Matrix2x3 Translation(double x, double y) {
    return Matrix2x3::CreateTranslationMatrix(x, y);
}
Matrix2x3 Scaling(double s) {
    return Matrix2x3::CreateScalingMatrix(s);
}
Matrix2x3 Scaling(double sx, double sy) {
    return Matrix2x3::CreateScalingMatrix(sx, sy);
}
Matrix2x3 Rotation(double angle) {
    return Matrix2x3::CreateRotationMatrix(angle);
}

// A colour with its alpha laid over another, both with straight (not premultiplied) alpha.
struct RowColour {
    double red = 0, green = 0, blue = 0, alpha = 0;
    void Over(double r, double g, double b, double a) {
        double covered = a + alpha * (1 - a);
        if (covered <= 0) return;
        red = (r * a + red * alpha * (1 - a)) / covered;
        green = (g * a + green * alpha * (1 - a)) / covered;
        blue = (b * a + blue * alpha * (1 - a)) / covered;
        alpha = covered;
    }
    uint32_t Argb() const {
        auto channel = [](double value) {
            return static_cast<uint32_t>(std::clamp(std::lround(value), 0L, 255L));
        };
        return channel(alpha * 255) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
    }
};

// The scanlines of the half-size scene, one pixel per row: each row is one colour, so the
// lines are a picture one pixel wide stretched over the scene. A faint light line every 5 px
// and a darker one 4 px below it, every fifth pair left out; where they meet, in their order.
std::vector<uint32_t> ScanlineRows(int rows, int screenHeight) {
    std::vector<RowColour> colours(static_cast<size_t>(std::max(rows, 0)));
    auto overRows = [&colours](int top, int bottom, double shade, double alpha) {
        for (int y = std::max(top, 0); y < std::min(bottom, static_cast<int>(colours.size())); ++y)
            colours[static_cast<size_t>(y)].Over(shade, shade, shade, alpha);
    };
    constexpr int alpha = 5;
    for (int k = 0; k < screenHeight / 10; ++k) {
        if (k % 5 == 0) continue;  // both lines of this pair are fully transparent
        int y = 6 + 5 * k;
        overRows(y - 6, y - 4, 200, alpha / 255.0);
        overRows(y - 2, y, 10, 4 * alpha / 255.0);
    }
    std::vector<uint32_t> pixels;
    for (const RowColour& colour : colours) pixels.push_back(colour.Argb());
    return pixels;
}
}  // namespace

MainMenu::MainMenu() {
    GameEngine* engine = Engine();
    int width = engine->GetWidth(), height = engine->GetHeight();
    // The glitch band only ever shows rows of the half-size scene, so that is all it keeps.
    sceneCapture = std::make_unique<Bitmap>(width / 2, height / 2);
    engine->SetBitmapInterpolationMode(BitmapInterpolationMode::NearestNeighbor);
    pixelScale = PixelScaleFor(width, height);
    citadelPicture = std::make_unique<Bitmap>(CitadelPictureFor(LevelProgress::ReadMaxLevel()));
    cloudsPicture = std::make_unique<Bitmap>(String("Resources/Menu/clouds.png"));
    palmPicture = std::make_unique<Bitmap>(String("Resources/Menu/palm.png"));
    logoPicture = std::make_unique<Bitmap>(String("Resources/Menu/logo.png"));
    logoTrailPicture = std::make_unique<Bitmap>(String("Resources/Menu/logo_trail.png"));
    trailStackWidth =
        static_cast<int>(std::ceil(logoTrailPicture->GetWidth() * kLogoScale)) + 2 * kTrailStackMargin;
    trailStackHeight =
        static_cast<int>(std::ceil(logoTrailPicture->GetHeight() * kLogoScale)) + 2 * kTrailStackMargin;
    // The trail's stack, and the sky's bands one pixel each in the column to its right.
    frameSheet =
        std::make_unique<Bitmap>(trailStackWidth + 1, std::max(trailStackHeight, SkyBandCount(height)));
    noisePicture = std::make_unique<Bitmap>(String("Resources/UI/noise.png"));
    noisePicture->SetOpacity(0.05);
    vignettePicture = std::make_unique<Bitmap>(String("Resources/Menu/vignette.png"));
    creditsPicture = std::make_unique<Bitmap>(String("Resources/Menu/credits.png"));
    descriptionPicture = std::make_unique<Bitmap>(String("Resources/Menu/description.png"));
    MakeEntrySheet();
    FindVisibleCells();
    scanlinesPicture = std::make_unique<Bitmap>(1, height / 2, ScanlineRows(height / 2, height));
    halfScene = std::make_unique<Bitmap>(width / 2, height / 2);
    // The sky's opaque bands cover the whole scene, so it has no transparent pixel.
    halfScene->SetOpaque(true);
}

MainMenu::~MainMenu() = default;

// Fully transparent pixels change nothing where they are drawn, so the citadel and the
// clouds are drawn in cells without their empty parts, as the entry sheet draws its rows:
// the same frame for much less filling. (The vignette is faintly visible nearly everywhere.)
void MainMenu::FindVisibleCells() {
    citadelCells = citadelPicture->VisibleCells(kSceneCellSize, kSceneCellSize);
    cloudsCells = cloudsPicture->VisibleCells(kSceneCellSize, kSceneCellSize);
}

// The sheet starts as the labels picture, and its pixels replace the picture's as they change.
void MainMenu::MakeEntrySheet() {
    entrySheetPicture = std::make_unique<Bitmap>(String("Resources/Menu/text.png"));
    entrySheet = std::make_unique<MenuEntrySheet>(entrySheetPicture->ReadFilePixels(),
                                                  entrySheetPicture->GetWidth(), kEntryColumnWidth,
                                                  kEntryRowHeight, kEchoSpacing * (kEchoCopies - 1));
}

void MainMenu::DrawCell(const Bitmap* picture, Rect cell, double originLeft, double originTop) {
    if (cell.right <= cell.left || cell.bottom <= cell.top) return;
    Engine()->DrawBitmap(picture, cell.left - originLeft, cell.top - originTop, cell.left, cell.top,
                         cell.right, cell.bottom);
}

void MainMenu::DrawCells(const Bitmap* picture, const std::vector<Rect>& cells, int firstColumn,
                         int lastColumn) {
    for (Rect cell : cells) {
        cell.left = std::max(cell.left, firstColumn);
        cell.right = std::min(cell.right, lastColumn);
        DrawCell(picture, cell, 0, 0);
    }
}

int MainMenu::PixelScaleFor(int windowWidth, int windowHeight) {
    double fit = std::ceil(std::max(windowWidth / double(kSceneWidth), windowHeight / double(kSceneHeight)));
    return static_cast<int>(std::ceil(fit * 0.5));
}

String MainMenu::CitadelPictureFor(int maxLevel) {
    return String(maxLevel == LevelProgress::kShippedCampaignLevels ? "Resources/Menu/citadel2.png"
                                                                    : "Resources/Menu/citadel.png");
}

const String& MainMenu::GetCitadelFileName() const {
    return citadelPicture->GetFileName();
}

void MainMenu::Tick(double step) {
    Engine()->SetCursorVisible(false);
    AdvanceAnimation(step);
    MoveSelection();
}

void MainMenu::AdvanceAnimation(double step) {
    time += step / 5;
    cloudsOffset -= step * 30;
    if (cloudsOffset < -(cloudsPicture->GetWidth() / 2)) cloudsOffset = 0;
    noiseFrame += step * 20;
    if (noiseFrame >= kNoiseFrames) noiseFrame = 0;
}

void MainMenu::MoveSelection() {
    selectedEntry += MenuKeys::VerticalStep();
    if (selectedEntry < 0) selectedEntry = kEntryCount - 1;
    selectedEntry %= kEntryCount;
}

void MainMenu::Paint() {
    int width = Engine()->GetWidth(), height = Engine()->GetHeight();
    MenuDrawing::ResetTransforms();
    DrawFrameRandomNumbers();
    // What changes each frame besides the scene is drawn first, into one sheet; then the scene
    // at half size into its own bitmap, which is doubled over the screen. Every switch of
    // bitmap costs the GL rasteriser a wait, so there are as few as can be.
    GameEngine* engine = Engine();
    bool intoSheet = engine->SetDrawingTarget(frameSheet.get());
    if (intoSheet) PaintFrameSheet(height);
    bool intoScene = intoSheet && engine->SetDrawingTarget(halfScene.get());
    if (!intoScene) engine->SetDrawingTarget(nullptr);
    PaintSky(width, height, intoScene);
    PaintCitadelAndClouds(width);
    PaintPalms(width, height);
    PaintCaptions(width, height);
    PaintGlitchBand(width, height);
    PaintOpeningFlash(width, height);
    PaintVignette(width, height);
    PaintLogo(width, intoScene);
    PaintScanlines(width);
    PaintNoise(width, height);
    PaintSceneDoubled(intoScene);
    PaintEntries(width, height);
}

int MainMenu::SkyBandCount(int height) {
    int bandHeight = SkyBandHeight(height);
    return std::min(kSkyBands, (height / 2 + bandHeight - 1) / bandHeight);
}

int MainMenu::SkyBandHeight(int height) {
    return height / 2 / kSkyBands + 1;
}

void MainMenu::PaintSky(int width, int height, bool fromSheet) const {
    if (!fromSheet) {
        PaintSkyBands(0, width / 2, SkyBandHeight(height), SkyBandCount(height));
        return;
    }
    // The sheet's column of bands stretched over the scene: one opaque copy instead of
    // fifty-four blended fills.
    Engine()->SetWorldMatrix(Scaling(width / 2.0, SkyBandHeight(height)));
    frameSheet->SetOpaque(true);  // every band is opaque
    Engine()->DrawBitmap(frameSheet.get(), 0.0, 0.0, trailStackWidth, 0, trailStackWidth + 1,
                         SkyBandCount(height));
    frameSheet->SetOpaque(false);
    Engine()->SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
}

void MainMenu::DrawFrameRandomNumbers() {
    static_assert(std::tuple_size_v<decltype(glitchShifts)> == kGlitchRows);
    static_assert(std::tuple_size_v<decltype(trailOpacities)> == kLogoTrailCopies);
    for (double& shift : glitchShifts) shift = GameEngine::Random() % 70 + 100;
    for (int i = 0; i < kLogoTrailCopies; ++i) trailOpacities[size_t(i)] = LogoTrailOpacity(i);
}

void MainMenu::PaintFrameSheet(int height) const {
    Engine()->ClearBackground(kTrailStackClearColour);
    PaintSkyBands(trailStackWidth, 1, 1, SkyBandCount(height));
    PaintLogoTrailStack(LogoAngle());
    MenuDrawing::ResetTransforms();
}

// Only the bands inside the half-size scene reach the screen.
void MainMenu::PaintSkyBands(int left, int bandWidth, int bandHeight, int bandCount) const {
    for (int i = 0; i < bandCount; ++i) {
        double shade = i / double(kSkyBands) * 200;
        int red = static_cast<int>(std::fabs(std::sin((i / 100.0 + time) * 1.1)) * shade);
        MenuDrawing::Fill(left, i * bandHeight, left + bandWidth, (i + 1) * bandHeight,
                          MenuDrawing::PackRgba(red, int(shade * 0.2), int(shade * 0.5), 255));
    }
}

void MainMenu::PaintCitadelAndClouds(int width) const {
    GameEngine* engine = Engine();
    engine->SetViewMatrix(Scaling(pixelScale));
    DrawCells(citadelPicture.get(), citadelCells, 0, citadelPicture->GetWidth());
    engine->SetWorldMatrix(Translation(cloudsOffset, 0));
    // Only the columns that scroll through the half-size scene are drawn, where they belong.
    int firstColumn = static_cast<int>(std::floor(-cloudsOffset));
    int lastColumn = static_cast<int>(std::ceil(-cloudsOffset + width / 2.0 / pixelScale));
    DrawCells(cloudsPicture.get(), cloudsCells, firstColumn, lastColumn);
}

void MainMenu::PaintPalms(int width, int height) const {
    GameEngine* engine = Engine();
    engine->SetViewMatrix(Matrix2x3::CreateIdentityMatrix());
    double centreX = width / 4.0;
    for (int side : {1, -1}) {
        for (int k = 0; k < kPalmsPerSide; ++k) {
            // Each tree grows and speeds outward from the vanishing point, every 10 seconds.
            double p = std::fmod(std::floor((k * 0.5 + time) * 1000), 2000.0);
            double distance = (p / 100) * (p / 100) + 10;
            double growth = p / 600;
            palmPicture->SetOpacity(std::min(growth, 1.0));
            engine->SetWorldMatrix(
                Scaling(side * growth, growth) *
                Translation(centreX + side * growth * distance, height / 2.0 + 30 - 220 * growth));
            engine->DrawBitmap(palmPicture.get());
        }
    }
}

void MainMenu::PaintCaptions(int width, int height) const {
    GameEngine* engine = Engine();
    double centreX = width / 4.0;
    engine->SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
    engine->DrawBitmap(creditsPicture.get(), centreX - creditsPicture->GetWidth() / 2.0, height / 2.0 - 40, 0,
                       0, creditsPicture->GetWidth(), creditsPicture->GetHeight());
    engine->DrawBitmap(descriptionPicture.get(), centreX - descriptionPicture->GetWidth() / 2.0, 20.0, 0, 0,
                       descriptionPicture->GetWidth(), descriptionPicture->GetHeight());
}

void MainMenu::PaintGlitchBand(int width, int height) const {
    GameEngine* engine = Engine();
    int sceneWidth = width / 2, sceneHeight = height / 2;
    int top = static_cast<int>(std::fmod(std::floor(time * 1000), 1500.0)) - 70;
    // Most of its round the band is below the scene: then nothing needs capturing.
    bool inScene = top < sceneHeight && top + 2 * kGlitchRows > 0;
    if (inScene) {
        // Only the band's own rows are ever shown again.
        sceneCapture->CopyFromScreen(Rect{0, std::max(top, 0), sceneWidth, top + 2 * kGlitchRows});
        MenuDrawing::Fill(0, top, sceneWidth, top + 68, MenuDrawing::PackRgba(5, 0, 0, 255));
    }
    for (int i = 0; i < kGlitchRows; ++i) {
        // Every row has its shift drawn, seen or not, so the shared generator keeps its pace.
        double shift = glitchShifts[size_t(i)] * std::pow(i / 70.0, 2);
        int rowTop = top + 2 * i;
        // Rows above or below the captured scene have nothing to show.
        if (!inScene || rowTop < 0 || rowTop >= sceneHeight) continue;
        sceneCapture->SetOpacity(i == kGlitchRows - 1 ? 0.5 : 1.0);
        engine->DrawBitmap(sceneCapture.get(), shift, rowTop, 0, rowTop, sceneWidth, rowTop + 2);
    }
}

void MainMenu::PaintOpeningFlash(int width, int height) const {
    if (time * 10 < 1) MenuDrawing::PaintOpeningFlash(width / 2, height / 2, 1 - time * 10);
}

void MainMenu::PaintVignette(int width, int height) const {
    MenuDrawing::PaintStretched(vignettePicture.get(), width * 0.5, height * 0.5);
}

double MainMenu::LogoAngle() const {
    return 0.125 * std::sin(4 * time);
}

void MainMenu::PaintLogo(int width, bool fromSheet) const {
    GameEngine* engine = Engine();
    double sway = std::sin(4 * time), bob = std::cos(4 * time);
    double angle = LogoAngle();
    Matrix2x3 placement = Rotation(angle) * Translation(20 * sway, 10 * bob);
    Matrix2x3 view = Scaling(kLogoScale) * Translation(width / 4.0, 140);
    // Every copy of the trail turns with the logo: they are stacked upright in a bitmap, and the
    // stack is turned once (a turned picture costs the software renderer far more than an
    // upright one).
    if (fromSheet) {
        double centreX = trailStackWidth / 2.0, centreY = trailStackHeight / 2.0;
        engine->SetViewMatrix(Matrix2x3::CreateIdentityMatrix());
        engine->SetWorldMatrix(
            Translation(-centreX, -centreY) * Rotation(angle) *
            Translation(20 * sway * kLogoScale + width / 4.0, 10 * bob * kLogoScale + 140));
        engine->DrawBitmap(frameSheet.get(), 0.0, 0.0, 0, 0, trailStackWidth, trailStackHeight);
    } else {
        engine->SetViewMatrix(view);
        PaintLogoTrail(placement);
    }
    engine->SetViewMatrix(view);
    engine->SetWorldMatrix(Translation(-logoPicture->GetWidth() / 2.0, -logoPicture->GetHeight() / 2.0) *
                           placement);
    engine->DrawBitmap(logoPicture.get());
}

double MainMenu::LogoTrailOpacity(int copy) {
    // Drawn once per copy and frame, after the glitch band's shifts.
    return (GameEngine::Random() % 50 + 50) / 100.0 * (kLogoTrailCopies - copy) / double(kLogoTrailCopies);
}

Vector2d MainMenu::LogoTrailOffset(int copy) const {
    return {copy * std::cos(8 * time), copy * std::sin(8 * time) + copy / 2};
}

void MainMenu::PaintLogoTrail(const Matrix2x3& placement) const {
    for (int i = 0; i < kLogoTrailCopies; ++i) {
        logoTrailPicture->SetOpacity(trailOpacities[size_t(i)]);
        Vector2d offset = LogoTrailOffset(i);
        Engine()->SetWorldMatrix(
            Translation(-logoTrailPicture->GetWidth() / 2.0, -logoTrailPicture->GetHeight() / 2.0) *
            Scaling(1 - i / 200.0) * placement * Translation(offset.x, offset.y));
        Engine()->DrawBitmap(logoTrailPicture.get());
    }
}

// The copies as PaintLogoTrail places them, before the logo's turn: each offset is turned
// back, so that turning the stack puts it where it was.
void MainMenu::PaintLogoTrailStack(double angle) const {
    GameEngine* engine = Engine();
    engine->SetViewMatrix(Scaling(kLogoScale) * Translation(trailStackWidth / 2.0, trailStackHeight / 2.0));
    Matrix2x3 turnBack = Rotation(-angle);
    for (int i = 0; i < kLogoTrailCopies; ++i) {
        logoTrailPicture->SetOpacity(trailOpacities[size_t(i)]);
        Vector2d offset = turnBack.TransformPoint(LogoTrailOffset(i));
        engine->SetWorldMatrix(
            Translation(-logoTrailPicture->GetWidth() / 2.0, -logoTrailPicture->GetHeight() / 2.0) *
            Scaling(1 - i / 200.0) * Translation(offset.x, offset.y));
        engine->DrawBitmap(logoTrailPicture.get());
    }
}

void MainMenu::PaintScanlines(int width) const {
    // One stretched picture instead of a hundred and seventy thin fills.
    Engine()->SetViewMatrix(Matrix2x3::CreateIdentityMatrix());
    Engine()->SetWorldMatrix(Scaling(width / 2.0, 1));
    Engine()->DrawBitmap(scanlinesPicture.get());
    MenuDrawing::ResetTransforms();
}

void MainMenu::PaintNoise(int width, int height) const {
    int frameLeft = static_cast<int>(noiseFrame) * kNoiseFrameWidth;
    for (int tile = 0; tile < width / 256 + 1; ++tile) {
        Engine()->DrawBitmap(noisePicture.get(), tile * double(kNoiseFrameWidth), 0.3 * height, frameLeft, 0,
                             frameLeft + kNoiseFrameWidth, kNoiseFrameHeight);
    }
}

void MainMenu::PaintSceneDoubled(bool drawnIntoScene) const {
    // Without a bitmap to draw into, the scene went into the screen's top-left quarter.
    if (drawnIntoScene)
        Engine()->SetDrawingTarget(nullptr);
    else
        halfScene->CopyFromScreen();
    Engine()->SetWorldMatrix(Scaling(2));
    Engine()->DrawBitmap(halfScene.get());
}

void MainMenu::PaintEntries(int width, int height) {
    Engine()->SetViewMatrix(Translation(-196, -30) * Scaling(width / 700.0) *
                            Rotation(std::cos(6 * time) / 30) * Translation(width / 2.0, height / 2.0));
    Engine()->SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
    if (entrySheet->Compose(selectedEntry, EchoCopies()))
        entrySheetPicture->SetPixels(entrySheet->GetPixels());
    for (int entry = 0; entry < kEntryCount; ++entry) {
        // Each row is drawn where its label lies in the sheet, its column's edge at x 0.
        DrawCell(entrySheetPicture.get(), entrySheet->RowArea(entry), entrySheet->RowColumnLeft(entry), 0);
    }
}

// The selected entry pulses with an echo smeared to the right: fading copies, the last
// one laid twice.
std::vector<MenuEntrySheet::EchoCopy> MainMenu::EchoCopies() const {
    std::vector<MenuEntrySheet::EchoCopy> copies;
    double echo = kEchoCopies * std::sin(12 * time);
    if (echo <= 1) return copies;
    for (int n = 0; n < echo; ++n) copies.push_back({kEchoSpacing * n, 1 - (echo - n) / echo});
    copies.push_back(copies.back());
    return copies;
}
