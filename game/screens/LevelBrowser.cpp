/*
 * Shows the level folders as a row of cards and reports which one is chosen. The constructor reads
 * the player's progress, orders the folders and loads a card for each, so one position indexes
 * folderNames and cards alike. Tick moves the selection and eases the camera after it; Paint draws
 * the row through a view matrix built from that camera position. The lock state is worked out on
 * demand and decides the highlight, the title and the level reported.
 */
#include "game/screens/LevelBrowser.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"
#include "engine/StateHash.h"
#include "engine/platform/Platform.h"
#include "game/level/LevelFolder.h"
#include "game/level/LevelProgress.h"
#include "game/level/TextFile.h"
#include "game/screens/GlyphText.h"
#include "game/screens/LevelListing.h"
#include "game/screens/MenuDrawing.h"

namespace {
constexpr const char* kLevelsFolder = "Levels";
constexpr double kCardSpacing = 512;
constexpr double kCardPivotX = 256, kCardPivotY = 100;  // cards turn and scale about this point
constexpr double kHighlightedScale = 1.1, kOtherScale = 0.7;
constexpr double kHighlightedTitleY = 380, kOtherTitleY = 480;
constexpr double kFrameMargin = 4;
constexpr double kCameraEasing = 5;  // the camera closes a fifth of the way each tick

GameEngine* Engine() {
    return GameEngine::GetSingleton();
}

// A thumbnail copied half-way is often still empty: it counts as missing, not as a broken picture.
bool ThumbnailIsUsable(const LevelFolder& folder) {
    if (!folder.HasFile("thumbnail.png")) return false;
    std::error_code error;
    auto size = std::filesystem::file_size(folder.SystemPath("thumbnail.png"), error);
    return !error && size > 0;
}

// A title that cannot be read gives an empty string, and PaintTitle then draws nothing for that
// card.
String ReadTitle(const LevelFolder& folder) {
    std::string line;
    if (!TextFile::ReadFirstLine(folder.SystemPath("levelTitle.txt"), line)) return String();
    return String(line.c_str());
}
}  // namespace

LevelBrowser::LevelBrowser() {
    GameEngine* engine = Engine();
    engine->SetCursorVisible(false);
    // Progress first: the listing puts the campaign levels first by their numbers.
    unlockedCount = std::max(1, LevelProgress::ReadMaxLevel());
    campaignCount = std::max(0, LevelProgress::ReadAllLevels());
    folderNames = LevelListing::Order(engine->GetPlatform().ListDirectory(kLevelsFolder), campaignCount);
    LoadCards();
    vignettePicture = std::make_unique<Bitmap>(String("Resources/Menu/vignette_2.png"));
    fontSheet = std::make_unique<Bitmap>(String("Resources/Menu/font.png"));
    glarePicture = std::make_unique<Bitmap>(String("Resources/Menu/glare.png"));
    moreLevelsPicture = std::make_unique<Bitmap>(String("Resources/Menu/morelevels.png"));
    lockedPicture = std::make_unique<Bitmap>(String("Resources/locked.png"));
    cardScale = engine->GetWidth() / 1920.0;
}

LevelBrowser::~LevelBrowser() = default;

// Must add exactly one card per folder, in the same order: skipping one would shift titles and
// pictures against the names used for locking and starting.
void LevelBrowser::LoadCards() {
    cards.reserve(folderNames.size());
    for (const String& name : folderNames) {
        LevelFolder folder(name);
        Card card;
        card.title = ReadTitle(folder);
        // A half-made shared level still gets its card: a blank frame with its title.
        if (ThumbnailIsUsable(folder)) {
            card.thumbnail = std::make_unique<Bitmap>(folder.FilePath("thumbnail.png"));
        } else {
            Engine()->Print(String("NO THUMBNAIL: ") + folder.FilePath("thumbnail.png") + "\n");
        }
        cards.push_back(std::move(card));
    }
}

const String& LevelBrowser::GetTitle(int position) const {
    return cards[position].title;
}

bool LevelBrowser::HasThumbnail(int position) const {
    return cards[position].thumbnail != nullptr;
}

// With 3 levels unlocked, campaign number 3 is open and number 4 is locked. The position must lie
// within the list; it is not checked.
bool LevelBrowser::IsLocked(int position) const {
    return LevelListing::CampaignNumber(folderNames[position], campaignCount) > unlockedCount;
}

bool LevelBrowser::IsHighlighted(int position) const {
    return position == selected && !IsLocked(position);
}

// An open card shows its title; a locked one shows the locked notice while selected and nothing
// otherwise, so its real title is not drawn.
String LevelBrowser::TitleShownFor(int position) const {
    if (!IsLocked(position)) return cards[position].title;
    return position == selected ? String(kLockedTitle) : String();
}

// The count is tested first, because IsLocked would index into an empty list.
String LevelBrowser::GetSelectedLevel() const {
    if (GetCardCount() == 0 || IsLocked(selected)) return String(kNoLevel);
    return folderNames[selected];
}

// The selection moves first, so the camera starts towards the new card in the same tick. Going
// from card 0 to card 1, scroll runs 0, 102.4, 184.32 and closes in on 512 in ever smaller steps.
void LevelBrowser::Tick(double step) {
    MoveSelection();
    time += step;
    scroll += (kCardSpacing * selected - scroll) / kCameraEasing;
}

// Wraps at both ends: with 5 cards, stepping left from 0 gives -1 and then 4, and stepping right
// from 4 gives 5 and then 0. The negative case needs its own line because % keeps the sign of the
// left operand. An empty list must return early, as a remainder by 0 is undefined.
void LevelBrowser::MoveSelection() {
    int count = GetCardCount();
    if (count == 0) return;  // nothing to move through
    GameEngine* engine = Engine();
    // Q on an AZERTY keyboard sits where A does on QWERTY.
    if (engine->IsKeyboardKeyPressed(engine->m_AzertyLayout ? 'Q' : 'A')) --selected;
    if (engine->IsKeyboardKeyPressed('D')) ++selected;
    if (selected < 0) selected = count - 1;
    selected %= count;
}

void LevelBrowser::AddStateToHash(StateHash& hash) const {
    hash.Add(GetCardCount());
    hash.Add(selected);
    hash.Add(time);
    hash.Add(scroll);
    hash.Add(unlockedCount);
    hash.Add(campaignCount);
}

void LevelBrowser::Paint() {
    GameEngine* engine = Engine();
    int width = engine->GetWidth(), height = engine->GetHeight();
    MenuDrawing::ResetTransforms();
    MenuDrawing::PaintBandedBackground(width, height, time);
    MenuDrawing::PaintScanlines(width, height);
    MenuDrawing::PaintGlare(glarePicture.get(), GameEngine::Random() % 100 / 800.0 + 0.55);
    PaintMoreLevelsBanner(width);
    PaintCards(width, height);
    // PaintCards leaves its own view and world matrices set, and the overlays below are placed in
    // window coordinates.
    MenuDrawing::ResetTransforms();
    if (time < 1) MenuDrawing::PaintOpeningFlash(width, height, 1 - time);
    MenuDrawing::PaintGlare(glarePicture.get(), GameEngine::Random() % 100 / 1600.0 + 0.15);
    MenuDrawing::PaintStretched(vignettePicture.get(), width, height);
}

void LevelBrowser::PaintMoreLevelsBanner(int width) const {
    Engine()->SetWorldMatrix(
        Matrix2x3::CreateTranslationMatrix(width / 2.0 - moreLevelsPicture->GetWidth() / 2.0, 20));
    Engine()->DrawBitmap(moreLevelsPicture.get());
}

void LevelBrowser::PaintCards(int width, int height) const {
    // Puts the world point (scroll, 0) at the horizontal middle of the window, kCardPivotY scaled
    // units above the vertical one. At 1920 by 1080 with scroll 0, card 1 has its pivot at x 960 +
    // 512 = 1472 and y 540 - 100 = 440.
    Engine()->SetViewMatrix(Matrix2x3::CreateScalingMatrix(cardScale) *
                            Matrix2x3::CreateTranslationMatrix(width / 2.0 - cardScale * scroll,
                                                               height / 2.0 - kCardPivotY * cardScale));
    for (int position = 0; position < GetCardCount(); ++position) {
        double cardX = kCardSpacing * position;
        double scale = IsHighlighted(position) ? kHighlightedScale : kOtherScale;
        PaintTitle(position, cardX, scale);
        PaintCard(position, cardX, scale);
    }
}

void LevelBrowser::PaintTitle(int position, double cardX, double scale) const {
    String title = TitleShownFor(position);
    if (title.GetLength() == 0) return;
    bool highlighted = IsHighlighted(position);
    // Placed with the card but without its sway, so the title starts under its left edge.
    Engine()->SetWorldMatrix(
        Matrix2x3::CreateScalingMatrix(scale) *
        Matrix2x3::CreateTranslationMatrix(cardX - kCardPivotX * scale, -kCardPivotY * scale));
    fontSheet->SetOpacity(highlighted ? 1.0 : 0.5);
    GlyphText::DrawGlyphText(fontSheet.get(), title, 0, highlighted ? kHighlightedTitleY : kOtherTitleY,
                             GlyphText::kBrowserSpacing);
}

void LevelBrowser::PaintCard(int position, double cardX, double scale) const {
    GameEngine* engine = Engine();
    bool highlighted = IsHighlighted(position);
    double angle = highlighted ? std::sin(2 * time) / 20 : 0.0;
    double swayX = highlighted ? 4 * std::sin(3 * time) : 0.0;
    double swayY = highlighted ? 4 * std::cos(2 * time) : 0.0;
    double opacity = highlighted ? 1.0 : 0.5;
    // Applied left to right: the pivot goes to the origin, offset by the sway, the card is scaled
    // and turned there and then moved to its place in the row. Angle and sway are zero for a card
    // that is not highlighted, so it lies straight and still.
    engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(swayX - kCardPivotX, swayY - kCardPivotY) *
                           Matrix2x3::CreateScalingMatrix(scale) * Matrix2x3::CreateRotationMatrix(angle) *
                           Matrix2x3::CreateTranslationMatrix(cardX, 0));
    MenuDrawing::Fill(-kFrameMargin, -kFrameMargin, kCardWidth + kFrameMargin, kCardHeight + kFrameMargin,
                      MenuDrawing::PackRgba(0, 0, 0, highlighted ? 255 : 128));
    Bitmap* thumbnail = cards[position].thumbnail.get();
    if (thumbnail) {
        thumbnail->SetOpacity(opacity);
        engine->DrawBitmap(thumbnail);
    } else {
        MenuDrawing::Fill(0, 0, kCardWidth, kCardHeight,
                          MenuDrawing::PackRgba(38, 40, 56, static_cast<int>(opacity * 255)));
    }
    // Drawn last, with the card's matrix still set, so the lock lies over the thumbnail or the
    // blank and is scaled with it.
    if (IsLocked(position)) engine->DrawBitmap(lockedPicture.get());
}
