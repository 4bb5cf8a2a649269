#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/String.h"

class Bitmap;
class Font;
class Sound;
class StateHash;

/// The story screen: the narrator at the right, his line at the bottom between letterbox
/// bars, pictures fading in behind as the player steps through the lines with Space, Enter
/// or the left button. The opening leads into level "1"; the ending also unlocks the whole
/// campaign. After the last line the music stops, the horn sounds and the screen whitens.
class Intro {
public:
    /// Black cover at the start, one step of opacity less per tick; no input before it is gone.
    static constexpr int kFadeInTicks = 255;
    /// Ticks after the last line until `finished` is raised.
    static constexpr int kFinishTicks = 500;
    /// A line can be left only after it has been shown this long, in seconds.
    static constexpr double kMinimumLineSeconds = 1.0;
    static constexpr int kMaxStreaks = 40;

    /// Starts the song unless the music is muted and makes the intro's text font the engine's
    /// current one. The ending raises "Resources/maxlevel.txt" to the whole campaign.
    explicit Intro(bool isEnding);
    /// Gives the engine back the font it had before, then deletes the intro's own.
    virtual ~Intro();
    Intro(const Intro&) = delete;
    Intro& operator=(const Intro&) = delete;

    /// The fade-in, the lines, the picture fades and the streaks; draws nothing. `step` in seconds.
    void Tick(double step);
    /// Draws the scene; raises `finished` once the white fade has run kFinishTicks ticks.
    void Paint();
    /// Adds the clock, the line, the fades and the streaks to a replay's hash.
    void AddStateToHash(StateHash& hash) const;

    /// Set by Paint once the sequence is over; the shell then moves on and deletes the intro.
    bool finished = false;
    /// True for the ending, false for the opening.
    bool isEnding = false;

    const std::vector<String>& GetLines() const { return lines; }
    int GetLineIndex() const { return lineIndex; }
    double GetLineTime() const { return lineTime; }
    double GetTime() const { return time; }
    /// Opacity of picture 1, 2 or 3 (`picture` 0, 1 or 2).
    double GetPictureOpacity(int picture) const { return pictureOpacities[picture]; }
    int GetFadeInCountdown() const { return fadeInCountdown; }
    bool IsDone() const { return done; }
    int GetTicksSinceDone() const { return ticksSinceDone; }
    int GetStreakCount() const { return static_cast<int>(streaks.size()); }
    /// Whether the narrator is drawn with his mouth open (the right frame) this frame.
    bool IsMouthOpen() const;
    /// Whether the narrator is drawn from the second character picture this frame.
    bool UsesSecondCharacterPicture() const;
    const Sound* GetIntroSong() const { return introSong.get(); }
    const Sound* GetHorn() const { return horn.get(); }
    const Font* GetTextFont() const { return textFont.get(); }

private:
    struct Streak {
        double x, y, vx, vy, age;
    };

    static void UnlockWholeCampaign();
    void RunLineLogic(double step);
    bool AdvancePressed() const;
    void FadeInPictures(double step);
    void MoveStreaks(double step);
    void MaybeAddStreak();

    void PaintPictures() const;
    void PaintSlantedBand(int width, int height) const;
    void PaintStreaks() const;
    void PaintNarrator(int width, int height) const;
    void PaintLetterbox(int width, int height) const;

    std::unique_ptr<Bitmap> fontSheet;
    std::unique_ptr<Bitmap> characterPictures[2];
    std::unique_ptr<Font> textFont;
    Font* m_PreviousFont = nullptr;
    double time = 0.0;
    std::vector<String> lines;
    std::unique_ptr<Bitmap> pictures[3];
    double pictureOpacities[3] = {0.0, 0.0, 0.0};
    int lineIndex = 0;
    double lineTime = 0.0;
    std::unique_ptr<Sound> introSong;
    std::unique_ptr<Sound> horn;
    bool done = false;
    int ticksSinceDone = 0;
    int fadeInCountdown = kFadeInTicks;
    int pixelScale = 1;
    std::deque<Streak> streaks;
};
