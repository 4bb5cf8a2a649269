/*
 * Keeps the state of the three switches in the engine's flags rather than in the screen itself.
 * Tick moves the selection and flips a flag, and Paint reads the same flags back to choose which
 * picture of each switch to show. The constructor takes a snapshot of the flags before anything
 * can change them, and the destructor hands that snapshot and the current flags to the settings
 * file. Painting changes no switch, though it draws from the engine's random numbers for its
 * flicker.
 */
#include "game/screens/Options.h"

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Matrix2x3.h"
#include "engine/Sound.h"
#include "game/screens/MenuDrawing.h"
#include "game/screens/MenuKeys.h"
#include "game/screens/SettingsFile.h"

namespace {
// These indexes are also the order of the rows from top to bottom, which PaintPanel relies on to
// place the selection marker.
constexpr int kMusicItem = 0, kEffectsItem = 1, kLayoutItem = 2;
const char* const kSettingsPath = "./Resources/settings.txt";

GameEngine* Engine() {
    return GameEngine::GetSingleton();
}
}  // namespace

Options::Options(Sound* song, SettingsFile* settingsFile)
    : menuSong(song), m_OpenedWith(SettingsFile::FromEngine()), m_SettingsFile(settingsFile) {
    // Without a shared settings file the screen owns one. The raw pointer then points into
    // m_OwnSettingsFile, which is still alive while the destructor body saves.
    if (m_SettingsFile == nullptr) {
        m_OwnSettingsFile = std::make_unique<SettingsFile>(kSettingsPath);
        m_SettingsFile = m_OwnSettingsFile.get();
    }
    vignettePicture = std::make_unique<Bitmap>(String("Resources/Menu/vignette_2.png"));
    glarePicture = std::make_unique<Bitmap>(String("Resources/Menu/glare.png"));
    blobPicture = std::make_unique<Bitmap>(String("Resources/Menu/50.png"));
    creditsPicture = std::make_unique<Bitmap>(String("Resources/Menu/credits_full.png"));
    optionsSheet = std::make_unique<Bitmap>(String("Resources/Menu/options.png"));
    // After the ending the credits come with music; from the menu the song already plays.
    if (!Engine()->m_MusicMuted && menuSong) menuSong->Play();
}

Options::~Options() {
    m_SettingsFile->Save(m_OpenedWith, SettingsFile::FromEngine());
}

void Options::Tick(double step) {
    // Time advances before the guard is tested, and the test is strict: with steps of 0.1 s, a
    // confirm key is ignored in the first two ticks and works in the third. The selection moves
    // first, so a confirm in the same tick toggles the newly selected item.
    time += step;
    MoveSelection();
    GameEngine* engine = Engine();
    bool confirm = engine->IsKeyboardKeyPressed(VK_RETURN) || engine->IsKeyboardKeyPressed(VK_SPACE);
    if (confirm && time > kConfirmGuardSeconds) ToggleSelectedItem();
}

void Options::MoveSelection() {
    // The step is -1, 0 or 1, so one wrap is enough: up from item 0 gives -1 and lands on 2, down
    // from 2 gives 3 and lands on 0.
    selectedItem += MenuKeys::VerticalStep();
    if (selectedItem < 0) selectedItem = kItemCount - 1;
    if (selectedItem > kItemCount - 1) selectedItem = 0;
}

void Options::ToggleSelectedItem() {
    GameEngine* engine = Engine();
    switch (selectedItem) {
        case kMusicItem:
            if (menuSong) {
                // The flag still holds the old state here, so muted means the song must start now;
                // the flip has to come after this test.
                if (engine->m_MusicMuted) {
                    menuSong->Play();
                } else {
                    menuSong->Stop();
                }
            }
            engine->m_MusicMuted = !engine->m_MusicMuted;
            break;
        case kEffectsItem:
            engine->m_SoundEffectsMuted = !engine->m_SoundEffectsMuted;
            break;
        case kLayoutItem:
            engine->m_AzertyLayout = !engine->m_AzertyLayout;
            break;
    }
}

void Options::Paint() {
    GameEngine* engine = Engine();
    int width = engine->GetWidth(), height = engine->GetHeight();
    MenuDrawing::ResetTransforms();
    MenuDrawing::PaintBandedBackground(width, height, time);
    MenuDrawing::PaintScanlines(width, height);
    PaintBlob(width, height);
    // PaintBlob leaves its 33-fold scaling in the world matrix, which would otherwise enlarge the
    // credits too.
    engine->SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
    engine->DrawBitmap(creditsPicture.get(), 1000, 10);
    MenuDrawing::PaintGlare(glarePicture.get(), GameEngine::Random() % 100 / 800.0 + 0.55);
    PaintPanel();
    // The flash fades over the first second: at 0.25 s its strength is 0.75.
    if (time < 1) MenuDrawing::PaintOpeningFlash(width, height, 1 - time);
    MenuDrawing::PaintGlare(glarePicture.get(), GameEngine::Random() % 100 / 1600.0 + 0.15);
    MenuDrawing::PaintStretched(vignettePicture.get(), width, height);
}

void Options::PaintBlob(int width, int height) const {
    blobPicture->SetOpacity(GameEngine::Random() % 100 / 1600.0 + 0.15);
    Engine()->SetWorldMatrix(Matrix2x3::CreateScalingMatrix(33) *
                             Matrix2x3::CreateTranslationMatrix(width / 2.0 - 495, height / 2.0 - 429));
    Engine()->DrawBitmap(blobPicture.get());
}

void Options::PaintPanel() const {
    GameEngine* engine = Engine();
    engine->SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
    MenuDrawing::Fill(150, 280, 710, 830, MenuDrawing::PackRgba(10, 10, 240, 255));
    // The marker sits 10 pixels below the top of its switch's row: y 430, 510 or 590 beside rows
    // drawn at 420, 500 and 580.
    PaintSheetPart(160, 430 + 80 * selectedItem, 0, 520, 36, 576);
    PaintSheetPart(230, 300, 0, 0, 296, 60);
    if (engine->m_MusicMuted) {
        PaintSheetPart(230, 420, 420, 120, 780, 200);
    } else {
        PaintSheetPart(230, 420, 0, 120, 360, 200);
    }
    if (engine->m_SoundEffectsMuted) {
        PaintSheetPart(230, 500, 420, 200, 828, 300);
    } else {
        PaintSheetPart(230, 500, 0, 200, 408, 300);
    }
    if (engine->m_AzertyLayout) {
        PaintSheetPart(230, 580, 420, 300, 785, 520);
    } else {
        PaintSheetPart(230, 580, 0, 300, 365, 520);
    }
}

void Options::PaintSheetPart(double x, double y, int left, int top, int right, int bottom) const {
    Engine()->DrawBitmap(optionsSheet.get(), x, y, left, top, right, bottom);
}
