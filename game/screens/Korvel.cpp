/*
 * Switches between the game's screens, each held in its own pointer that is null while the screen
 * is not live. Start opens the menu or goes straight into a level; after that Tick runs the live
 * screen, reads what it asks for, builds the next screen and drops the old one. Paint draws
 * whichever pointers are set. The menu song is shared across screens and is stopped on the way
 * into a level, the editor or the opening.
 */
#include "game/screens/Korvel.h"

#include <string>

#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "engine/StateHash.h"
#include "game/level/TextFile.h"
#include "game/screens/Intro.h"
#include "game/screens/LevelBrowser.h"
#include "game/screens/LevelManager.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Options.h"
#include "game/screens/SettingsFile.h"

namespace {
const char* const kSettingsFile = "Resources/settings.txt";
const char* const kWelcomeFile = "Resources/welcome.txt";
const char* const kMenuSongFile = "Resources/Menu/song.ogg";
// The level a new game starts with.
const char* const kFirstLevel = "1";
// The values must match the numbers MainMenu keeps in selectedEntry, since ActOnMainMenuEntry
// compares the two directly.
enum MainMenuEntry {
    kLevelBrowserEntry = 0,
    kNewGameEntry = 1,
    kEditorEntry = 2,
    kOptionsEntry = 3,
    kQuitEntry = 4
};
enum LevelPlayExit { kKeepPlaying = 0, kBackToMenu = 1, kPlayEnding = 2 };
// Which screen is live, as a replay's hash names it.
enum HashedScreen {
    kMainMenuScreen = 1,
    kOptionsScreen = 2,
    kLevelPlayScreen = 3,
    kLevelBrowserScreen = 4,
    kIntroScreen = 5,
    kEditorScreen = 6
};
// A welcome is a few lines; a larger file is not echoed.
constexpr size_t kMaxWelcomeBytes = 64u << 10;

// A function-local static is built on first use, so the factory can be set before a Korvel exists
// and whatever the order of static initialisation. Until it is set it is empty and tests false.
EditorScreen::Factory& EditorFactory() {
    static EditorScreen::Factory factory;
    return factory;
}
}  // namespace

void Korvel::SetEditorFactory(EditorScreen::Factory factory) {
    EditorFactory() = std::move(factory);
}

Korvel::Korvel() : m_SettingsFile(kSettingsFile) {}
Korvel::Korvel(const String& startLevel) : m_SettingsFile(kSettingsFile), m_StartLevel(startLevel) {}
// Defined here, where the screen headers are included: the class header only forward-declares most
// of these types, and a unique_ptr needs the full type to delete its object.
Korvel::~Korvel() = default;

void Korvel::Initialize(GameSettings& settings) {
    ReadSettingsFile();
    settings.m_WindowWidth = 1920;
    settings.m_WindowHeight = 1080;
    settings.SetWindowTitle(String("Korvel"));
    settings.m_EnableConsole = true;
    settings.m_EnableAntiAliasing = false;
    m_MenuSong = std::make_unique<Sound>(String(kMenuSongFile));
}

void Korvel::ReadSettingsFile() {
    // A missing file or line counts as off: music muted, effects muted, AZERTY keys.
    SettingsFile::ApplyToEngine(m_SettingsFile.Load());
}

// With a start level the menu is not built and its song does not start; both come later, when that
// level play asks for the menu.
void Korvel::Start() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetCursorVisible(false);
    EchoWelcomeText();
    engine->SetBitmapInterpolationMode(BitmapInterpolationMode::NearestNeighbor);
    if (m_StartLevel.GetLength() > 0) {
        StartLevelPlay(m_StartLevel);
        return;
    }
    OpenMainMenu();
    PlayMenuSongUnlessMuted();
}

void Korvel::EchoWelcomeText() {
    // Only a regular file of a sane size: a FIFO or a device would stall or flood the console.
    std::string text;
    if (!TextFile::ReadAll(kWelcomeFile, text, kMaxWelcomeBytes)) return;
    GameEngine* engine = GameEngine::GetSingleton();
    for (const std::string& line : TextFile::SplitLines(text)) engine->Print(line + "\n");
}

void Korvel::End() {
    m_MenuSong.reset();
    m_LevelBrowser.reset();
    m_LevelPlay.reset();
    m_Intro.reset();
    m_Editor.reset();
    m_MainMenu.reset();
    m_Options.reset();
}

void Korvel::Paint(Rect) {
    if (m_MainMenu) m_MainMenu->Paint();
    if (m_LevelPlay) m_LevelPlay->Paint();
    if (m_LevelBrowser) m_LevelBrowser->Paint();
    if (m_Editor) m_Editor->Paint();
    if (m_Intro) m_Intro->Paint();
    if (m_Options) m_Options->Paint();
}

bool Korvel::ConfirmPressed() const {
    GameEngine* engine = GameEngine::GetSingleton();
    return engine->IsKeyboardKeyPressed(VK_SPACE) || engine->IsKeyboardKeyPressed(VK_RETURN);
}

bool Korvel::BackPressed() const {
    return GameEngine::GetSingleton()->IsKeyboardKeyPressed(VK_ESCAPE);
}

void Korvel::OpenMainMenu() {
    m_MainMenu = std::make_unique<MainMenu>();
}

void Korvel::PlayMenuSongUnlessMuted() {
    if (m_MenuSong && !GameEngine::GetSingleton()->m_MusicMuted) m_MenuSong->Play();
}

void Korvel::Tick(double deltaTime) {
    // The order matters: a screen made by an earlier step ticks in a later one with the
    // same key snapshot, and Escape on the options screen is seen after its own tick.
    if (m_LevelBrowser) ActOnLevelBrowser();
    // The browser was asked before this step, so the confirm that opens it here cannot also start
    // a level in the same tick.
    if (m_MainMenu && ConfirmPressed()) ActOnMainMenuEntry();
    if (m_LevelBrowser) m_LevelBrowser->Tick(deltaTime);
    if (m_LevelPlay) TickLevelPlay(deltaTime);
    if (m_Editor) TickEditor(deltaTime);
    // A level started by the finished opening waits for the next Tick, as its step has passed,
    // while the options screen that follows the ending still ticks in this one.
    if (m_Intro) TickIntro(deltaTime);
    if (m_Options) m_Options->Tick(deltaTime);
    if (m_Options && BackPressed()) {
        m_Options.reset();
        OpenMainMenu();
    }
    if (m_MainMenu) m_MainMenu->Tick(deltaTime);
}

void Korvel::ActOnLevelBrowser() {
    // Confirm wins over back in the same tick; confirm on a locked card or on no card at all
    // does nothing, and the browser keeps running.
    if (ConfirmPressed()) {
        String name = m_LevelBrowser->GetSelectedLevel();
        // The browser's answer when no playable card is selected. This reserves the name: a folder
        // called NULL could not be started from here.
        if (name == String("NULL")) return;
        StartLevelPlay(name);
        m_MainMenu.reset();
        m_LevelBrowser.reset();
    } else if (BackPressed()) {
        // Opening the browser did not stop the menu song, so nothing restarts it here.
        OpenMainMenu();
        m_LevelBrowser.reset();
    }
}

void Korvel::ActOnMainMenuEntry() {
    switch (m_MainMenu->selectedEntry) {
        case kLevelBrowserEntry:
            m_LevelBrowser = std::make_unique<LevelBrowser>();
            m_MainMenu.reset();
            break;
        case kNewGameEntry:
            m_Intro = std::make_unique<Intro>(false);
            m_MainMenu.reset();
            m_LevelBrowser.reset();
            if (m_MenuSong) m_MenuSong->Stop();
            break;
        case kEditorEntry:
            // Without a factory the entry leaves the menu up and its song running.
            if (!EditorFactory()) break;
            m_Editor = EditorFactory()();
            m_MainMenu.reset();
            if (m_MenuSong) m_MenuSong->Stop();
            break;
        case kOptionsEntry:
            m_Options = std::make_unique<Options>(m_MenuSong.get(), &m_SettingsFile);
            m_MainMenu.reset();
            break;
        case kQuitEntry:
            GameEngine::GetSingleton()->PostQuit(0);
            break;
        default:
            break;
    }
}

void Korvel::StartLevelPlay(const String& levelName) {
    if (m_MenuSong) m_MenuSong->Stop();
    m_LevelPlay = std::make_unique<LevelManager>();
    m_LevelPlay->StartLevel(levelName);
}

// exitRequest is read after the tick, so a request made in that tick is acted on at once. The
// level play is destroyed before its successor is built, and nothing may touch it after the reset.
void Korvel::TickLevelPlay(double deltaTime) {
    m_LevelPlay->Tick(deltaTime);
    switch (m_LevelPlay->exitRequest) {
        case kBackToMenu:
            m_LevelPlay.reset();
            OpenMainMenu();
            PlayMenuSongUnlessMuted();
            break;
        case kPlayEnding:
            m_LevelPlay.reset();
            m_Intro = std::make_unique<Intro>(true);
            break;
        default:
            break;
    }
}

void Korvel::TickEditor(double deltaTime) {
    m_Editor->Tick(deltaTime);
    if (!m_Editor->ExitRequested()) return;
    m_Editor.reset();
    OpenMainMenu();
    PlayMenuSongUnlessMuted();
}

// isEnding has to be read before the reset. The next screen is built while the intro still exists;
// the intro's destructor then restores the old font only if its own is still current, so a font
// set by the new screen would survive.
void Korvel::TickIntro(double deltaTime) {
    m_Intro->Tick(deltaTime);
    if (!m_Intro->finished) return;
    // The options screen carries the credits after the ending; the opening leads into level one.
    if (m_Intro->isEnding)
        m_Options = std::make_unique<Options>(m_MenuSong.get(), &m_SettingsFile);
    else
        StartLevelPlay(String(kFirstLevel));
    m_Intro.reset();
}

// The option flags go in first, then for each live screen its number ahead of its state, so two
// screens with equal entries and clocks still feed different values to the hash.
void Korvel::AddStateToHash(StateHash& hash) const {
    GameEngine* engine = GameEngine::GetSingleton();
    hash.Add(engine->m_MusicMuted);
    hash.Add(engine->m_SoundEffectsMuted);
    hash.Add(engine->m_AzertyLayout);
    if (m_MainMenu) {
        hash.Add(kMainMenuScreen);
        hash.Add(m_MainMenu->selectedEntry);
        hash.Add(m_MainMenu->GetTime());
    }
    if (m_Options) {
        hash.Add(kOptionsScreen);
        hash.Add(m_Options->GetSelectedItem());
        hash.Add(m_Options->GetTime());
    }
    if (m_LevelPlay) {
        hash.Add(kLevelPlayScreen);
        m_LevelPlay->AddStateToHash(hash);
    }
    if (m_LevelBrowser) {
        hash.Add(kLevelBrowserScreen);
        m_LevelBrowser->AddStateToHash(hash);
    }
    if (m_Intro) {
        hash.Add(kIntroScreen);
        m_Intro->AddStateToHash(hash);
    }
    if (m_Editor) {
        hash.Add(kEditorScreen);
        m_Editor->AddStateToHash(hash);
    }
}
