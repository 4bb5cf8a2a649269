#pragma once
#include <memory>
#include <vector>

#include "engine/String.h"

class Bitmap;
class StateHash;

/// The level-selection screen: one card per level folder with its thumbnail and title, the
/// highlight moved with A and D. Campaign levels past "Resources/maxlevel.txt" are locked;
/// the shell starts the level `GetSelectedLevel` names on confirm and handles Escape.
class LevelBrowser {
public:
    /// A thumbnail is drawn at this size in card units; a missing one leaves a blank frame.
    static constexpr int kCardWidth = 512, kCardHeight = 341;
    /// What the browser answers when no playable level is highlighted.
    static constexpr const char* kNoLevel = "NULL";
    /// The title a selected locked card shows instead of its own.
    static constexpr const char* kLockedTitle = "???";

    /// Lists "Levels/", loads every card and the pictures, and reads the progress files once.
    LevelBrowser();
    virtual ~LevelBrowser();
    LevelBrowser(const LevelBrowser&) = delete;
    LevelBrowser& operator=(const LevelBrowser&) = delete;

    /// Moves the highlight (A, or Q with AZERTY, left; D right; both ends wrap) and eases the
    /// camera towards it; draws nothing. `step` in seconds.
    void Tick(double step);
    /// The banded background, the cards, the opening sand fade and the overlays.
    void Paint();

    /// The folder name of the highlighted level, or "NULL" when it is locked or there is none.
    String GetSelectedLevel() const;
    /// Adds the selection, the clock and the camera to a replay's hash.
    void AddStateToHash(StateHash& hash) const;

    int GetCardCount() const { return static_cast<int>(folderNames.size()); }
    const String& GetFolderName(int position) const { return folderNames[position]; }
    const String& GetTitle(int position) const;
    bool HasThumbnail(int position) const;
    /// Whether the card at `position` is a campaign level not unlocked yet.
    bool IsLocked(int position) const;
    /// The text drawn under the card at `position`: its title, "???" on the selected locked
    /// card, nothing on the other locked ones.
    String TitleShownFor(int position) const;
    int GetSelected() const { return selected; }
    double GetTime() const { return time; }
    double GetScroll() const { return scroll; }
    int GetUnlockedCount() const { return unlockedCount; }
    int GetCampaignCount() const { return campaignCount; }

private:
    struct Card {
        std::unique_ptr<Bitmap> thumbnail;  // null: the folder has no thumbnail.png
        String title;
    };

    void LoadCards();
    void MoveSelection();
    bool IsHighlighted(int position) const;

    void PaintMoreLevelsBanner(int width) const;
    void PaintCards(int width, int height) const;
    void PaintTitle(int position, double cardX, double scale) const;
    void PaintCard(int position, double cardX, double scale) const;

    std::unique_ptr<Bitmap> lockedPicture;
    std::vector<String> folderNames;
    std::vector<Card> cards;
    int selected = 0;
    double time = 0.0;
    double scroll = 0.0;
    double cardScale = 1.0;
    std::unique_ptr<Bitmap> vignettePicture;
    std::unique_ptr<Bitmap> glarePicture;
    std::unique_ptr<Bitmap> fontSheet;
    std::unique_ptr<Bitmap> moreLevelsPicture;
    int unlockedCount = 1;
    int campaignCount = 0;
};
