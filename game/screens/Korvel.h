#pragma once
#include <memory>

#include "engine/AbstractGame.h"
#include "engine/String.h"
#include "game/screens/EditorScreen.h"
#include "game/screens/SettingsFile.h"

class Intro;
class LevelBrowser;
class LevelManager;
class MainMenu;
class Options;
class Sound;

/// The game: keeps one live screen, forwards Tick and Paint to it, switches screens on
/// what they report and on confirm (Space or Enter) and back (Escape), and owns the menu song.
class Korvel : public AbstractGame {
public:
    Korvel();
    /// A game that starts straight into the level folder `startLevel` instead of the menu.
    explicit Korvel(const String& startLevel);
    ~Korvel() override;

    void Initialize(GameSettings& settings) override;
    void Start() override;
    void End() override;
    void Paint(Rect rect) override;
    void Tick(double deltaTime) override;
    /// The live screen and where it stands (the menu's entry, the options' item and clock,
    /// the level play, browser or intro) and the three option flags.
    void AddStateToHash(StateHash& hash) const override;

    MainMenu* GetMainMenu() const { return m_MainMenu.get(); }
    Options* GetOptions() const { return m_Options.get(); }
    LevelManager* GetLevelPlay() const { return m_LevelPlay.get(); }
    LevelBrowser* GetLevelBrowser() const { return m_LevelBrowser.get(); }
    Intro* GetIntro() const { return m_Intro.get(); }
    EditorScreen* GetEditor() const { return m_Editor.get(); }
    /// How every game of this process makes its editor: the program entry sets it, since the
    /// editor is the layer above. Without one, the menu's editor entry does nothing.
    static void SetEditorFactory(EditorScreen::Factory factory);
    Sound* GetMenuSong() const { return m_MenuSong.get(); }

private:
    void ReadSettingsFile();
    void EchoWelcomeText();
    bool ConfirmPressed() const;
    bool BackPressed() const;
    void OpenMainMenu();
    void PlayMenuSongUnlessMuted();
    void ActOnMainMenuEntry();
    void ActOnLevelBrowser();
    void StartLevelPlay(const String& levelName);
    void TickLevelPlay(double deltaTime);
    void TickIntro(double deltaTime);
    void TickEditor(double deltaTime);

    // Before the screens: the options screen saves through it when it is destroyed.
    SettingsFile m_SettingsFile;
    std::unique_ptr<LevelManager> m_LevelPlay;
    std::unique_ptr<LevelBrowser> m_LevelBrowser;
    std::unique_ptr<Intro> m_Intro;
    std::unique_ptr<EditorScreen> m_Editor;
    std::unique_ptr<MainMenu> m_MainMenu;
    std::unique_ptr<Options> m_Options;
    std::unique_ptr<Sound> m_MenuSong;
    // Empty unless the game starts straight into a level.
    String m_StartLevel;
};
