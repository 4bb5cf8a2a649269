/*
 * Runs a play session through two entry points: Tick advances loading, menu, cheats and world, and
 * Paint draws the result. StartLevel only arms a countdown; a later Tick does the load, and a
 * finished level arms it again through AdvanceToNextLevel. The two share timeInLevel, flashAlpha
 * and pauseSelection, which Tick changes and the overlays read. Paint changes state too: it eases
 * the camera, shifts the stored cursor and advances the noise frame. A non-zero exitRequest stops
 * Tick before the cheats and the world, and nothing here sets it back to 0.
 */
#include "game/screens/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Bitmap.h"
#include "engine/Font.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Matrix2x3.h"
#include "engine/Sound.h"
#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Player.h"
#include "game/level/Level.h"
#include "game/level/LevelProgress.h"
#include "game/level/NumberText.h"
#include "game/screens/ScoreSystem.h"

namespace {
const char* const kDeathBanner = "Resources/UI/dead.png";
const char* const kPauseFont = "Resources/Menu/pausefont.png";
const char* const kNoiseTiles = "Resources/UI/noise.png";
const char* const kSplodge = "Resources/UI/splodge.png";
const char* const kStageClear = "Resources/UI/stageclear.png";
const char* const kNoiseSound = "Resources/UI/noise.wav";
const char* const kClickSound = "Resources/UI/click.wav";
const char* const kRewindSound = "Resources/UI/rewind.wav";

// These values index menuEntries and also pick the row of the pause font sheet, so the entries
// must be pushed in this order.
enum MenuEntry { kPlay = 0, kRewind = 1, kEject = 2, kGodMode = 3, kNoclip = 4, kDebugDraw = 5 };
constexpr int kExitToMenu = 1;
constexpr int kExitToEnding = 2;

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kCrosshairShadow = 0x80000000;
constexpr uint32_t kCrosshairColour = 0xFF0080FF;
constexpr uint32_t kTapeBandColour = 0xFF000005;
constexpr uint32_t kPanelColour = 0xFFC80000;
constexpr int kPauseRowHeight = 48;
constexpr int kPauseWordWidth = 272;
// Strips are 2 pixels high, so 70 of them make a torn band of 140 pixels.
constexpr int kTapeStrips = 70;

Matrix2x3 Translation(const Vector2d& t) {
    return Matrix2x3::CreateTranslationMatrix(t);
}
Matrix2x3 Translation(double x, double y) {
    return Matrix2x3::CreateTranslationMatrix(x, y);
}

bool Pressed(int key) {
    return GameEngine::GetSingleton()->IsKeyboardKeyPressed(key);
}

// The four bars of the crosshair around `centre`, each 11 x 4 pixels, `gap` + 7 to
// `gap` + 18 away from it.
void FillCrosshair(const Vector2d& centre, double gap) {
    GameEngine* engine = GameEngine::GetSingleton();
    double nearEdge = gap + 7, farEdge = gap + 18;
    double x = centre.x, y = centre.y;
    engine->FillRect(x - farEdge, y - 2, x - nearEdge, y + 2);
    engine->FillRect(x + nearEdge, y - 2, x + farEdge, y + 2);
    engine->FillRect(x - 2, y - farEdge, x + 2, y - nearEdge);
    engine->FillRect(x - 2, y + nearEdge, x + 2, y + farEdge);
}
}  // namespace

LevelManager::LevelManager(LevelActorFactory* factory) : m_Factory(factory) {
    GameEngine* engine = GameEngine::GetSingleton();
    int width = engine->GetWidth(), height = engine->GetHeight();
    // Whole zoom steps: a screen 1920 pixels wide gives 3.
    zoom = std::floor(width / 600.0);
    screenCentre = Vector2d(width / 2, height / 2);
    // A panel of 350 by 500 pixels, centred vertically and 200 pixels from the right edge.
    pausePanel = Rect{width - 550, height / 2 - 250, width - 200, height / 2 + 250};
    player = std::make_unique<Player>();
    m_TitleFont = std::make_unique<Font>(110.0, String("GAME OVER"));
    menuEntries = {String("PLAY"), String("REWIND"), String("EJECT")};
    m_CaptureBitmap = std::make_unique<Bitmap>(width, height);
    m_DeathBanner = std::make_unique<Bitmap>(String(kDeathBanner));
    m_PauseFont = std::make_unique<Bitmap>(String(kPauseFont));
    m_NoiseTiles = std::make_unique<Bitmap>(String(kNoiseTiles));
    m_Splodge = std::make_unique<Bitmap>(String(kSplodge));
    m_StageClear = std::make_unique<Bitmap>(String(kStageClear));
    m_NoiseSound = std::make_unique<Sound>(String(kNoiseSound));
    m_ClickSound = std::make_unique<Sound>(String(kClickSound));
    m_RewindSound = std::make_unique<Sound>(String(kRewindSound));
    // The score is handed the player's raw pointer, so the player must exist first and outlive it.
    score = std::make_unique<ScoreSystem>(player.get());
    engine->SetTextAntialiasMode(false);
    engine->SetCursorVisible(false);
    engine->SetCursorClipped(false);
}

LevelManager::~LevelManager() {
    m_NoiseSound.reset();
    m_ClickSound.reset();
    m_RewindSound.reset();
    // The level reads the player and the score while it goes.
    if (level) level->DetachContactListeners();
    // Left to themselves, members go in reverse order of declaration, which would destroy the
    // score and the player before the level. The explicit resets turn that round.
    level.reset();
    score.reset();
    player.reset();
}

// The number of words must equal kCheatWordCount, or CheckCheatSequence can never match.
const std::vector<String>& LevelManager::UnlockSequence() {
    static const std::vector<String> sequence = {
        String("UP"),    String("UP"),   String("DOWN"),  String("DOWN"), String("LEFT"),
        String("RIGHT"), String("LEFT"), String("RIGHT"), String("B"),    String("A")};
    return sequence;
}

// The countdown goes from 2 to 1 in the next Tick, which loads the level, and to 0 in the one
// after. Paint shows plain black until then. The old level object stays alive up to the load, so a
// call from inside Tick can let that tick run to its end.
void LevelManager::StartLevel(const String& name) {
    levelName = name;
    loadCountdown = kLoadDelayTicks;
    if (level) level->DetachContactListeners();
}

bool LevelManager::LoadLevel() {
    player->Reset();
    // The old level goes before the new one is built; assigning over it would keep both alive
    // during the new one's constructor. On the two exit names below, `level` therefore stays null.
    level.reset();
    timeInLevel = 0.0;
    if (levelName == String("NONE")) {
        exitRequest = kExitToMenu;
        return false;
    }
    if (levelName == String("0")) {
        exitRequest = kExitToEnding;
        return false;
    }
    level = std::make_unique<Level>(levelName, player.get(), false, score.get(), m_Factory);
    cameraPosition = player->GetPosition();
    return true;
}

void LevelManager::AdvanceToNextLevel() {
    int unlocked = LevelProgress::ReadMaxLevel();
    String next = level->ReadNextLevel();
    // "5abc" reads 5; a name that is no number unlocks nothing.
    if (unlocked < NumberText::ToInt(next.ToUtf8())) LevelProgress::WriteMaxLevel(next);
    StartLevel(next);
}

void LevelManager::Tick(double step) {
    if (loadCountdown > 0) {
        --loadCountdown;
        // The run ends here: there is no level left to tick.
        if (loadCountdown == 1 && !LoadLevel()) return;
    }
    // This comes after the load, so a finished level that has just been replaced is not asked a
    // second time.
    if (level && level->SaveHighScore()) AdvanceToNextLevel();
    // The clock runs on during a pause, because the tape animation takes its frame from it.
    timeInLevel += step;
    // A dead player gets the menu keys as well, without `paused` being set; that is how REWIND and
    // EJECT can be reached after a death.
    if (paused || player->health < 1)
        RunMenu();
    else
        mousePosition = GameEngine::GetSingleton()->GetMousePosition();
    // EJECT has just detached the level's contact listeners, so the world must not be stepped
    // again.
    if (exitRequest != 0) return;
    ReadCheatKeys();
    if (cheatsUnlocked && Pressed('F') && level) level->ToggleEnemiesFrozen();
    // A completed sequence sets `paused`, so checking it here keeps the world still in the same
    // tick.
    CheckCheatSequence();
    if (!paused) TickWorld(step);
    // Escape is read last, so a new pause first reaches the menu in the next tick and the same
    // press cannot act twice.
    if (Pressed(VK_ESCAPE) && level) TogglePause();
}

void LevelManager::TickWorld(double step) {
    if (!level) return;
    level->Tick(step);
    score->Tick(step);
    GameEngine* engine = GameEngine::GetSingleton();
    // Box2D runs 6 velocity and 2 position iterations per step. The player ticks afterwards and so
    // sees the bodies where this step left them.
    if (engine->GetWorld()) engine->GetWorld()->Step(static_cast<float>(step), 6, 2);
    player->Tick(mousePosition);
}

void LevelManager::RestartSound(Sound& sound) {
    sound.Stop();
    sound.Play();
}

// The level must exist, since its music is paused or resumed here; Tick checks that before
// calling.
void LevelManager::TogglePause() {
    GameEngine* engine = GameEngine::GetSingleton();
    pauseSelection = 0;
    paused = !paused;
    if (!engine->m_SoundEffectsMuted) RestartSound(*m_ClickSound);
    // The flash restarts at half strength, and RunMenu takes 8 off per tick, so it is gone after
    // 16 ticks.
    flashAlpha = 128;
    if (paused) {
        level->PauseMusic();
        if (!engine->m_SoundEffectsMuted) m_NoiseSound->Play();
    } else {
        level->ResumeMusic();
        m_NoiseSound->Stop();
    }
    engine->SetCursorClipped(false);
}

void LevelManager::ReadCheatKeys() {
    GameEngine* engine = GameEngine::GetSingleton();
    if (cheatsUnlocked) {
        // One per cent per tick while held: about 70 ticks double the zoom.
        if (engine->IsKeyboardKeyDown(VK_UP)) zoom *= 1.01;
        if (engine->IsKeyboardKeyDown(VK_DOWN)) zoom /= 1.01;
        return;
    }
    const std::pair<int, const char*> words[] = {{VK_UP, "UP"},       {VK_DOWN, "DOWN"}, {VK_LEFT, "LEFT"},
                                                 {VK_RIGHT, "RIGHT"}, {'B', "B"},        {'A', "A"}};
    // Presses are collected during normal play too, not just in the menu. Keys that go down in the
    // same tick are added in table order.
    for (const auto& [key, word] : words) {
        if (Pressed(key)) cheatKeys.push_back(String(word));
    }
}

void LevelManager::CheckCheatSequence() {
    // The count must be exactly ten. Once more keys have been collected, the sequence cannot match
    // until the list is emptied.
    if (cheatsUnlocked || static_cast<int>(cheatKeys.size()) != kCheatWordCount) return;
    // A mistyped sequence stays as it is: only a rewind empties it for another try.
    if (cheatKeys != UnlockSequence()) return;
    paused = true;
    cheatKeys.clear();
    menuEntries.push_back(String("GODMODE"));
    menuEntries.push_back(String("NOCLIP"));
    menuEntries.push_back(String("B2D DEBUG"));
    // The panel grows downwards from 500 to 600 pixels. This happens once, as cheatsUnlocked stops
    // any later call at the top.
    pausePanel.bottom += 100;
    cheatsUnlocked = true;
}

void LevelManager::RunMenu() {
    GameEngine* engine = GameEngine::GetSingleton();
    m_NoiseSound->Play();
    // On an AZERTY keyboard Z sits where W is on QWERTY.
    int upKey = engine->m_AzertyLayout ? 'Z' : 'W';
    if (Pressed('S') || Pressed(VK_DOWN)) {
        RestartSound(*m_ClickSound);
        ++pauseSelection;
    }
    if (Pressed(upKey) || Pressed(VK_UP)) {
        RestartSound(*m_ClickSound);
        --pauseSelection;
    }
    int entries = static_cast<int>(menuEntries.size());
    // The negative case must be handled before the remainder, because -1 % 3 is -1 in C++. With
    // three entries, up from 0 gives 2 and down from 2 gives 0.
    if (pauseSelection < 0) pauseSelection = entries - 1;
    pauseSelection %= entries;
    // The selection has already moved, so Down and Return in one tick act on the new entry.
    if (Pressed(VK_SPACE) || Pressed(VK_RETURN)) ActOnMenuEntry();
    flashAlpha = std::max(flashAlpha - 8, 0);
}

void LevelManager::ActOnMenuEntry() {
    GameEngine* engine = GameEngine::GetSingleton();
    switch (pauseSelection) {
        case kPlay:
            m_NoiseSound->Stop();
            paused = false;
            m_ClickSound->Play();
            engine->SetCursorClipped(false);
            break;
        case kRewind:
            if (level) level->Reset();
            cheatKeys.clear();
            m_NoiseSound->Stop();
            paused = false;
            m_RewindSound->Play();
            // Back under one second, the clock makes PaintStartEffect play again as after a load.
            timeInLevel = 0.0;
            engine->SetCursorClipped(false);
            break;
        case kEject:
            // The level object itself is kept; the destructor or a later load frees it.
            if (level) level->DetachContactListeners();
            exitRequest = kExitToMenu;
            break;
        // The cheat entries leave `paused` alone, so the menu stays open and several can be
        // switched in a row.
        case kGodMode:
            player->ToggleGodMode();
            break;
        case kNoclip:
            player->ToggleNoclip();
            break;
        case kDebugDraw:
            debugDraw = !debugDraw;
            break;
        default:
            break;
    }
}

// Covers a quarter of the remaining distance per Paint, not per Tick: 16 units away moves 4 and
// leaves 12. Within 0.6 it snaps to the player, since easing alone would never quite arrive.
void LevelManager::MoveCamera() {
    Vector2d target = player->GetPosition();
    Vector2d d = target - cameraPosition;
    if (d.Length() > 0.6)
        cameraPosition = cameraPosition + d * 0.25;
    else
        cameraPosition = target;
    // Between ticks the stored cursor moves with the camera.
    mousePosition = mousePosition + d;
}

Matrix2x3 LevelManager::ViewMatrix() const {
    // The picture shifts against the cursor to show more of the side aimed at: a cursor 100 pixels
    // right of the centre moves it 40 pixels left.
    Vector2d lead = (mousePosition - screenCentre) * -0.4;
    // Factors apply from left to right: the camera point goes to the origin, is scaled there, then
    // moved to the screen centre. With zoom 3, a point 10 units right of the camera lands 30
    // pixels right of the centre, before the lead.
    Matrix2x3 m = Translation(cameraPosition * -1.0) * Matrix2x3::CreateScalingMatrix(zoom) *
                  Translation(screenCentre) * Translation(lead);
    // A launch pulls the view the other way. At a launchTimer of 32 the factor is 0.4 and cancels
    // the lead exactly.
    if (!paused && player->grabState == GrabLaunching)
        m = m * Translation((mousePosition - screenCentre) * (player->launchTimer / 80.0));
    return m;
}

void LevelManager::Paint() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetFont(m_TitleFont.get());
    engine->SetWorldMatrix(Matrix2x3());
    engine->SetViewMatrix(Matrix2x3());
    engine->ClearBackground(kBlack);
    // During the countdown the old or freshly made level may exist, but it is not drawn.
    if (!level || loadCountdown != 0) return;
    MoveCamera();
    Matrix2x3 m = ViewMatrix();
    Matrix2x3 v = m;
    if (paused) {
        // The vertical jitter of a paused tape: -4 to 4 pixels.
        int jitter = (GameEngine::Random() % 100 - 50) / 12;
        v = m * Translation(0, jitter);
    }
    engine->SetViewMatrix(v);
    level->Paint();
    if (debugDraw && engine->GetWorld()) {
        // The debug shapes use the steady matrix, so they do not shake with the paused picture.
        engine->SetViewMatrix(m);
        engine->SetWorldMatrix(Matrix2x3());
        engine->GetWorld()->DebugDraw();
    }
    // Overlays work in screen pixels. They must follow the level, because some of them copy the
    // finished picture back from the screen.
    engine->SetWorldMatrix(Matrix2x3());
    engine->SetViewMatrix(Matrix2x3());
    if (paused)
        PaintPauseOverlay();
    else
        PaintPlayOverlay();
    engine->SetWorldMatrix(Matrix2x3());
    // The level's view is left set when Paint returns, not the identity the overlays used.
    engine->SetViewMatrix(m);
}

void LevelManager::PaintPlayOverlay() {
    score->Paint();
    if (player->health > 0) {
        PaintCrosshair();
        if (level->cleared) PaintStageClear();
        // Drawn last so that the copied picture already holds the score and the crosshair.
        if (timeInLevel < 1.0) PaintStartEffect();
    } else {
        PaintDeathBanner();
    }
}

void LevelManager::PaintCrosshair() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3());
    engine->SetViewMatrix(Matrix2x3());
    // The crosshair pulses while a prop is held.
    double gap = player->grabState == GrabHolding ? std::trunc(std::sin(timeInLevel * 8.0) * 8.0) : 1.0;
    engine->SetColor(kCrosshairShadow);
    FillCrosshair(mousePosition + Vector2d(4, 4), gap);
    engine->SetColor(kCrosshairColour);
    FillCrosshair(mousePosition, gap);
}

void LevelManager::PaintStageClear() {
    GameEngine* engine = GameEngine::GetSingleton();
    double bob = std::sin(timeInLevel * 8.0) * 4.0;
    engine->SetViewMatrix(Matrix2x3());
    // Point (105, 8) of the text is moved to the origin first, so the threefold scale grows around
    // it rather than around the corner.
    engine->SetWorldMatrix(Translation(-105, -8) * Matrix2x3::CreateScalingMatrix(3.0) *
                           Translation(screenCentre.x, screenCentre.y + bob - 100));
    m_StageClear->SetOpacity(1.0);
    engine->DrawBitmap(m_StageClear.get(), 0.0, 0.0, 0, 0, 211, 18);
    // A highlight sweeps over the text; at the start and end of a pass it has no width.
    double k = static_cast<int>(std::floor(timeInLevel * 180.0)) % 100 / 100.0 * 261.0;
    double a = std::max(k - 20.0, 0.0);
    double b = std::min(k, 211.0);
    // The strip comes from the lower rows of the same picture, and `a` is both its source and its
    // target, so it stays on its own letters.
    if (b > a) engine->DrawBitmap(m_StageClear.get(), a, -1.0, a, 19, b, 37);
    engine->SetWorldMatrix(Matrix2x3());
}

void LevelManager::PaintStartEffect() {
    GameEngine* engine = GameEngine::GetSingleton();
    // The shift is 12 pixels at the start, 6 after half a second and 0 at one second. The caller
    // keeps timeInLevel below 1.
    double d = (1.0 - timeInLevel) * 12.0;
    engine->SetWorldMatrix(Matrix2x3());
    engine->SetViewMatrix(Matrix2x3());
    m_CaptureBitmap->CopyFromScreen();
    m_CaptureBitmap->SetOpacity(0.25);
    // A double image that settles during the first second.
    const Vector2d shifts[] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}};
    for (const Vector2d& shift : shifts) {
        engine->SetWorldMatrix(Translation(shift));
        engine->DrawBitmap(m_CaptureBitmap.get(), 0, 0);
    }
    engine->SetWorldMatrix(Matrix2x3());
}

void LevelManager::PaintDeathBanner() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetViewMatrix(Matrix2x3());
    // Point (170, 27) of the banner lands on the screen centre and stays there under the scale.
    engine->SetWorldMatrix(Translation(-170, -27) * Matrix2x3::CreateScalingMatrix(3.0) *
                           Translation(screenCentre));
    engine->DrawBitmap(m_DeathBanner.get(), 0, 0);
    engine->SetWorldMatrix(Matrix2x3());
}

void LevelManager::PaintPauseOverlay() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3());
    engine->SetViewMatrix(Matrix2x3());
    m_CaptureBitmap->CopyFromScreen();
    m_CaptureBitmap->SetOpacity(1.0);
    PaintTapeStill();
    // White with flashAlpha as its opacity: 128 gives 0x80FFFFFF. The clamp keeps the shift inside
    // the top byte.
    engine->SetColor((static_cast<uint32_t>(std::clamp(flashAlpha, 0, 255)) << 24) | 0x00FFFFFF);
    engine->FillRect(0, 0, engine->GetWidth(), engine->GetHeight());
    bool cheatLabel = cheatsUnlocked;
    if (cheatLabel)
        engine->DrawBitmap(m_PauseFont.get(), 80.0, 50.0, 0, 336, 272, 372);
    else
        engine->DrawBitmap(m_PauseFont.get(), 80.0, 50.0, 0, 288, 233, 324);
    // The panel waits for the flash: from 128 it appears after nine ticks, at 56. The menu keys
    // already work before that.
    if (flashAlpha < 64) PaintPauseMenu();
    engine->SetWorldMatrix(Matrix2x3());
    engine->SetViewMatrix(Matrix2x3());
}

void LevelManager::PaintTapeStill() {
    GameEngine* engine = GameEngine::GetSingleton();
    int width = engine->GetWidth(), height = engine->GetHeight();
    // Twelve frames of 320 pixels lie side by side and play at 12 per second: 2.25 seconds gives
    // 27 % 12 = 3, which starts at pixel 960.
    int frame = static_cast<int>(std::floor(timeInLevel * 12.0)) % 12;
    engine->SetWorldMatrix(Matrix2x3::CreateScalingMatrix(width / 320.0, height / 240.0));
    engine->DrawBitmap(m_Splodge.get(), 0.0, 0.0, 320 * frame, 0, 320 * frame + 320, 240);
    engine->SetWorldMatrix(Matrix2x3());
    // Copied again after the splodge, so the torn strips below carry it too.
    m_CaptureBitmap->CopyFromScreen();

    // Bands of the picture torn sideways, more towards their bottom; the tear calms down
    // as the white flash fades.
    double settle = flashAlpha > 64 ? 1.0 - (flashAlpha - 64) / 128.0 : 1.0;
    // A band starts every 300 pixels; a height of 1080 gives four, at 0, 300, 600 and 900.
    int bands = height / 300 + 1;
    for (int band = 0; band < bands; ++band) {
        int top = band * 300;
        engine->SetColor(kTapeBandColour);
        // The fill covers the untorn picture, so the gap left of a shifted strip shows dark.
        engine->FillRect(0, top, width, top + 138);
        for (int i = 0; i < kTapeStrips; ++i) {
            double along = i / 140.0;
            // The square keeps the top strips nearly straight: strip 0 does not move, and strip 69
            // moves 97 to 130 pixels at full strength. Each strip draws its own random number,
            // which makes the edge ragged.
            double offset = (GameEngine::Random() % 140 + 400) * along * along * settle;
            // The last strip lies just below the 138-pixel fill; at half opacity it blends into
            // the picture underneath.
            m_CaptureBitmap->SetOpacity(i == kTapeStrips - 1 ? 0.5 : 1.0);
            engine->DrawBitmap(m_CaptureBitmap.get(), std::trunc(offset), top + 2.0 * i, 0, top + 2 * i,
                               width, top + 2 * i + 2);
        }
    }
    m_CaptureBitmap->SetOpacity(1.0);
    engine->SetColor(100u << 24);
    engine->FillRect(0, 0, width, height);

    // This counts paints, so each of the seven noise tiles shows for two of them. AddStateToHash
    // leaves it out.
    noiseFrame += 0.5;
    if (noiseFrame >= 7.0) noiseFrame = 0.0;
    int noise = static_cast<int>(std::floor(noiseFrame));
    // Tiles are drawn at double size, 256 pixels wide; a width of 1920 takes eight.
    for (int n = 0; n <= width / 256; ++n) {
        engine->SetWorldMatrix(Matrix2x3(2, 0, 0, 2, 256.0 * n, 2.0 * (height - 700)));
        engine->DrawBitmap(m_NoiseTiles.get(), 0.0, 0.0, 128 * noise, 0, 128 * noise + 128, 100);
    }
    engine->SetWorldMatrix(Matrix2x3());
}

void LevelManager::PaintPauseMenu() {
    GameEngine* engine = GameEngine::GetSingleton();
    // The panel slides 6 pixels into place as the flash fades.
    int slide = flashAlpha / 10;
    engine->SetColor(kPanelColour);
    engine->FillRect(pausePanel.left + slide, pausePanel.top, pausePanel.right + slide, pausePanel.bottom);
    engine->DrawBitmap(m_PauseFont.get(), pausePanel.left + 90.0, pausePanel.top + 30.0, 0, 384, 128, 424);
    for (int i = 0; i < static_cast<int>(menuEntries.size()); ++i) {
        int sourceLeft = (i == pauseSelection) ? 0 : kPauseWordWidth;
        // Selected words come from the left column of the sheet, the others from the right. Only
        // the number of menuEntries matters here, not their text.
        engine->DrawBitmap(m_PauseFont.get(), pausePanel.left + 30.0, pausePanel.top + 100.0 + 60.0 * i,
                           sourceLeft, kPauseRowHeight * i, sourceLeft + kPauseWordWidth,
                           kPauseRowHeight * (i + 1));
    }
}

// The order and number of values are part of the result, so any change here alters the hash of the
// same run.
void LevelManager::AddStateToHash(StateHash& hash) const {
    hash.Add(levelName.ToUtf8());
    hash.Add(paused);
    hash.Add(debugDraw);
    hash.Add(zoom);
    // Paint moves the camera and the stored cursor, so the hash also depends on how many paints
    // fell between ticks.
    hash.Add(cameraPosition);
    hash.Add(mousePosition);
    hash.Add(pauseSelection);
    hash.Add(flashAlpha);
    hash.Add(timeInLevel);
    hash.Add(static_cast<int>(cheatKeys.size()));
    hash.Add(cheatsUnlocked);
    hash.Add(loadCountdown);
    hash.Add(exitRequest);
    player->AddStateToHash(hash);
    // Without a body, or below without a level, nothing is added in its place.
    if (PhysicsActor* body = player->GetBody()) {
        b2Vec2 position = body->GetBody()->GetPosition();
        hash.Add(static_cast<double>(position.x));
        hash.Add(static_cast<double>(position.y));
    }
    score->AddStateToHash(hash);
    if (level) level->AddStateToHash(hash);
}
