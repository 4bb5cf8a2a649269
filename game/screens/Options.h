#pragma once
#include <memory>

#include "game/screens/SettingsFile.h"

class Bitmap;
class Sound;

/// The options screen, also the credits screen after the ending: three switches (music,
/// sound effects, keyboard layout) that change the engine's flags at once. The settings
/// file is written when the screen is destroyed; Escape is the shell's to handle.
class Options {
public:
    /// Loads the pictures and, unless the music is muted, plays `menuSong` (not owned;
    /// may be null). The settings are saved through `settingsFile` (not owned; the shell's,
    /// which reports a failure with a box only once), or "./Resources/settings.txt" when null.
    explicit Options(Sound* menuSong, SettingsFile* settingsFile = nullptr);
    /// Saves the switches changed since opening into the settings file (SettingsFile::Save).
    virtual ~Options();
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    /// Moves the selection and toggles the selected switch; draws nothing. `step` in seconds.
    void Tick(double step);
    void Paint();

    int GetSelectedItem() const { return selectedItem; }
    double GetTime() const { return time; }

    static constexpr int kItemCount = 3;
    /// Confirm keys pressed this soon after opening are the ones that opened the screen.
    static constexpr double kConfirmGuardSeconds = 0.2;

private:
    void MoveSelection();
    void ToggleSelectedItem();

    void PaintBlob(int width, int height) const;
    void PaintPanel() const;
    void PaintSheetPart(double x, double y, int left, int top, int right, int bottom) const;

    std::unique_ptr<Bitmap> vignettePicture;
    std::unique_ptr<Bitmap> glarePicture;
    std::unique_ptr<Bitmap> blobPicture;
    std::unique_ptr<Bitmap> creditsPicture;
    std::unique_ptr<Bitmap> optionsSheet;
    double time = 0.0;
    Sound* menuSong = nullptr;
    int selectedItem = 0;
    /// The flags when the screen opened: what the saved file keeps unless switched here.
    SettingsFile::Flags m_OpenedWith;
    SettingsFile* m_SettingsFile = nullptr;
    std::unique_ptr<SettingsFile> m_OwnSettingsFile;
};
