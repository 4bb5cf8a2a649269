#pragma once
#include <memory>

#include "engine/AbstractGame.h"
#include "engine/String.h"

class Sound;
class Editor;
class LevelManager;
class MainMenu;
class Options;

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
    /// The live screen's state, for replays.
    void AddStateToHash(StateHash& hash) const override;

    MainMenu* GetMainMenu() const { return m_MainMenu.get(); }
    Options* GetOptions() const { return m_Options.get(); }
    LevelManager* GetLevelPlay() const { return m_LevelPlay.get(); }
    Editor* GetEditor() const { return m_Editor.get(); }
    Sound* GetMenuSong() const { return m_MenuSong.get(); }

private:
    void ReadSettingsFile();
    void EchoWelcomeText();
    bool ConfirmPressed() const;
    bool BackPressed() const;
    void OpenMainMenu();
    void PlayMenuSongUnlessMuted();
    void ActOnMainMenuEntry();
    void StartLevelPlay(const String& levelName);
    void TickLevelPlay(double deltaTime);
    void TickEditor(double deltaTime);

    std::unique_ptr<LevelManager> m_LevelPlay;
    std::unique_ptr<Editor> m_Editor;
    std::unique_ptr<MainMenu> m_MainMenu;
    std::unique_ptr<Options> m_Options;
    std::unique_ptr<Sound> m_MenuSong;
    // Empty unless the game starts straight into a level.
    String m_StartLevel;
};
