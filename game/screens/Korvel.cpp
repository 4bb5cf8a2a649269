#include "game/screens/Korvel.h"

#include <fstream>
#include <string>

#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "engine/StateHash.h"
#include "game/editor/Editor.h"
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
enum MainMenuEntry { kNewGameEntry = 1, kEditorEntry = 2, kOptionsEntry = 3, kQuitEntry = 4 };
enum LevelPlayExit { kKeepPlaying = 0, kBackToMenu = 1, kPlayEnding = 2 };
}  // namespace

Korvel::Korvel() = default;
Korvel::Korvel(const String& startLevel) : m_StartLevel(startLevel) {}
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
    SettingsFile::ApplyToEngine(SettingsFile::Read(kSettingsFile));
}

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
    std::ifstream in(kWelcomeFile);
    std::string line;
    GameEngine* engine = GameEngine::GetSingleton();
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        engine->Print(line + "\n");
    }
}

void Korvel::End() {
    m_MenuSong.reset();
    m_LevelPlay.reset();
    m_Editor.reset();
    m_MainMenu.reset();
    m_Options.reset();
}

void Korvel::Paint(Rect) {
    if (m_MainMenu) m_MainMenu->Paint();
    if (m_LevelPlay) m_LevelPlay->Paint();
    if (m_Editor) m_Editor->Paint();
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
    if (m_MainMenu && ConfirmPressed()) ActOnMainMenuEntry();
    if (m_LevelPlay) TickLevelPlay(deltaTime);
    if (m_Editor) TickEditor(deltaTime);
    if (m_Options) m_Options->Tick(deltaTime);
    if (m_Options && BackPressed()) {
        m_Options.reset();
        OpenMainMenu();
    }
    if (m_MainMenu) m_MainMenu->Tick(deltaTime);
}

void Korvel::ActOnMainMenuEntry() {
    switch (m_MainMenu->selectedEntry) {
        case kNewGameEntry:
            // Until the opening sequence exists a new game starts with the first level.
            StartLevelPlay(String(kFirstLevel));
            m_MainMenu.reset();
            break;
        case kEditorEntry:
            m_Editor = std::make_unique<Editor>();
            m_MainMenu.reset();
            if (m_MenuSong) m_MenuSong->Stop();
            break;
        case kOptionsEntry:
            m_Options = std::make_unique<Options>(m_MenuSong.get());
            m_MainMenu.reset();
            break;
        case kQuitEntry:
            GameEngine::GetSingleton()->PostQuit(0);
            break;
        default:
            // The level browser opens from here once it exists.
            break;
    }
}

void Korvel::StartLevelPlay(const String& levelName) {
    if (m_MenuSong) m_MenuSong->Stop();
    m_LevelPlay = std::make_unique<LevelManager>();
    m_LevelPlay->StartLevel(levelName);
}

void Korvel::TickLevelPlay(double deltaTime) {
    m_LevelPlay->Tick(deltaTime);
    switch (m_LevelPlay->exitRequest) {
        case kBackToMenu:
            m_LevelPlay.reset();
            OpenMainMenu();
            PlayMenuSongUnlessMuted();
            break;
        case kPlayEnding:
            // Until the ending sequence exists, the options screen carries the credits.
            m_LevelPlay.reset();
            m_Options = std::make_unique<Options>(m_MenuSong.get());
            break;
        default:
            break;
    }
}

void Korvel::TickEditor(double deltaTime) {
    m_Editor->Tick(deltaTime);
    if (!m_Editor->exitRequested) return;
    m_Editor.reset();
    OpenMainMenu();
    PlayMenuSongUnlessMuted();
}

void Korvel::AddStateToHash(StateHash& hash) const {
    hash.Add(m_MainMenu != nullptr);
    hash.Add(m_Options != nullptr);
    hash.Add(m_LevelPlay != nullptr);
    if (m_LevelPlay) m_LevelPlay->AddStateToHash(hash);
    if (m_Editor) m_Editor->AddStateToHash(hash);
}
