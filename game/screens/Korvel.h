#pragma once
#include <memory>

#include "engine/AbstractGame.h"
#include "engine/String.h"
#include "game/screens/SettingsFile.h"

class Sound;
class MainMenu;
class Options;

/// The game: keeps one live screen, forwards Tick and Paint to it, switches screens on
/// what they report and on confirm (Space or Enter) and back (Escape), and owns the menu song.
class Korvel : public AbstractGame {
public:
    Korvel();
    ~Korvel() override;

    void Initialize(GameSettings& settings) override;
    void Start() override;
    void End() override;
    void Paint(Rect rect) override;
    void Tick(double deltaTime) override;

    MainMenu* GetMainMenu() const { return m_MainMenu.get(); }
    Options* GetOptions() const { return m_Options.get(); }
    Sound* GetMenuSong() const { return m_MenuSong.get(); }

private:
    void ReadSettingsFile();
    void EchoWelcomeText();
    bool ConfirmPressed() const;
    bool BackPressed() const;
    void OpenMainMenu();
    void PlayMenuSongUnlessMuted();
    void ActOnMainMenuEntry();

    // Before the screens: the options screen saves through it when it is destroyed.
    SettingsFile m_SettingsFile;
    std::unique_ptr<MainMenu> m_MainMenu;
    std::unique_ptr<Options> m_Options;
    std::unique_ptr<Sound> m_MenuSong;
};
