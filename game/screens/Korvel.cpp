#include "game/screens/Korvel.h"

#include <string>

#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "game/level/TextFile.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Options.h"
#include "game/screens/SettingsFile.h"

namespace {
const char* const kSettingsFile = "Resources/settings.txt";
const char* const kWelcomeFile = "Resources/welcome.txt";
const char* const kMenuSongFile = "Resources/Menu/song.ogg";
// A welcome is a few lines; a larger file is not echoed.
constexpr size_t kMaxWelcomeBytes = 64u << 10;
}  // namespace

Korvel::Korvel() : m_SettingsFile(kSettingsFile) {}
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

void Korvel::Start() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetCursorVisible(false);
    EchoWelcomeText();
    OpenMainMenu();
    engine->SetBitmapInterpolationMode(BitmapInterpolationMode::NearestNeighbor);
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
    m_MainMenu.reset();
    m_Options.reset();
}

void Korvel::Paint(Rect) {
    if (m_MainMenu) m_MainMenu->Paint();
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
    if (m_Options) m_Options->Tick(deltaTime);
    if (m_Options && BackPressed()) {
        m_Options.reset();
        OpenMainMenu();
    }
    if (m_MainMenu) m_MainMenu->Tick(deltaTime);
}

void Korvel::ActOnMainMenuEntry() {
    switch (m_MainMenu->selectedEntry) {
        case 3:
            m_Options = std::make_unique<Options>(m_MenuSong.get(), &m_SettingsFile);
            m_MainMenu.reset();
            break;
        case 4:
            GameEngine::GetSingleton()->PostQuit(0);
            break;
        default:
            // The level browser, a new game and the editor open from here once they exist.
            break;
    }
}
