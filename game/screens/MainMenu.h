#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/AbstractGame.h"
#include "engine/Matrix2x3.h"
#include "engine/String.h"
#include "engine/Vector2d.h"
#include "game/screens/MenuEntrySheet.h"

class Bitmap;

/// The title screen: an animated low-resolution scene with the logo, and five entries
/// the player moves through with the keyboard. The shell acts on `selectedEntry` when
/// Space or Enter is pressed (0 browser, 1 new game, 2 editor, 3 options, 4 quit).
class MainMenu {
public:
    /// Loads the pictures; the citadel picture depends on the campaign progress.
    MainMenu();
    virtual ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    /// Advances the animation and moves the selection; draws nothing. `step` in seconds.
    void Tick(double step);
    /// Draws the scene at half size into a bitmap, doubles it over the screen, then the entries.
    void Paint();

    /// Scale of the 480 x 270 artwork in the half-size scene: 2 at 1920 x 1080.
    static int PixelScaleFor(int windowWidth, int windowHeight);
    /// "Resources/Menu/citadel2.png" once the campaign is won (level 9), else the first.
    static String CitadelPictureFor(int maxLevel);

    const String& GetCitadelFileName() const;
    int GetPixelScale() const { return pixelScale; }
    double GetTime() const { return time; }

    int selectedEntry = 0;
    static constexpr int kEntryCount = 5;

private:
    void FindVisibleCells();
    /// Draws only `cell` of the picture, where it lies when the picture's (originLeft,
    /// originTop) is drawn at the local origin.
    static void DrawCell(const Bitmap* picture, Rect cell, double originLeft, double originTop);
    /// Draws the cells of the picture at their own places, within its columns first..last.
    static void DrawCells(const Bitmap* picture, const std::vector<Rect>& cells, int firstColumn,
                          int lastColumn);
    void AdvanceAnimation(double step);
    void MoveSelection();

    /// The sky's bands that reach the half-size scene, and the height of each in pixels.
    static int SkyBandCount(int height);
    static int SkyBandHeight(int height);
    /// Draws the frame's 45 random numbers, in the order the glitch band and the trail use them.
    void DrawFrameRandomNumbers();
    void PaintFrameSheet(int height) const;
    void PaintSky(int width, int height, bool fromSheet) const;
    void PaintSkyBands(int left, int bandWidth, int bandHeight, int bandCount) const;
    void PaintCitadelAndClouds(int width) const;
    void PaintPalms(int width, int height) const;
    void PaintCaptions(int width, int height) const;
    void PaintGlitchBand(int width, int height) const;
    void PaintOpeningFlash(int width, int height) const;
    void PaintVignette(int width, int height) const;
    double LogoAngle() const;
    void PaintLogo(int width, bool fromSheet) const;
    /// Draws one random number: the copy's opacity (0 to 1).
    static double LogoTrailOpacity(int copy);
    Vector2d LogoTrailOffset(int copy) const;
    void PaintLogoTrail(const Matrix2x3& placement) const;
    void PaintLogoTrailStack(double angle) const;
    void PaintScanlines(int width) const;
    void PaintNoise(int width, int height) const;
    void PaintSceneDoubled(bool drawnIntoScene) const;
    void MakeEntrySheet();
    void PaintEntries(int width, int height);
    std::vector<MenuEntrySheet::EchoCopy> EchoCopies() const;

    double time = 0.0;
    double cloudsOffset = 0.0;
    int pixelScale = 1;
    std::unique_ptr<Bitmap> sceneCapture;
    std::unique_ptr<Bitmap> citadelPicture;
    std::unique_ptr<Bitmap> cloudsPicture;
    std::unique_ptr<Bitmap> palmPicture;
    std::unique_ptr<Bitmap> logoPicture;
    std::unique_ptr<Bitmap> logoTrailPicture;
    // Drawn into at the start of each frame: the trail's copies, upright, in its left part, and
    // one pixel per sky band in its last column.
    std::unique_ptr<Bitmap> frameSheet;
    int trailStackWidth = 0, trailStackHeight = 0;
    std::unique_ptr<Bitmap> noisePicture;
    std::unique_ptr<Bitmap> vignettePicture;
    std::unique_ptr<Bitmap> scanlinesPicture;  // one pixel wide, a colour per row of the scene
    std::unique_ptr<Bitmap> creditsPicture;
    std::unique_ptr<Bitmap> descriptionPicture;
    std::unique_ptr<MenuEntrySheet> entrySheet;  // the entry labels and the selected one's echo
    std::unique_ptr<Bitmap> entrySheetPicture;   // the sheet's pixels, drawn turned
    std::unique_ptr<Bitmap> halfScene;           // the scene at half size, drawn into
    double noiseFrame = 0.0;
    std::array<double, 35> glitchShifts{};    // pixels, one per row of the glitch band
    std::array<double, 10> trailOpacities{};  // one per copy of the logo's trail
    std::vector<Rect> citadelCells, cloudsCells;
};
