/*
 * Plays the intro and ending screens in a headless engine, tick by tick, and checks what they
 * show, when they take a key and how they end. The fixture's Start hands a host holding the intro
 * to the engine; the tests then run past the fade-in, queue key tables and read the intro's
 * getters, or single pixels where the picture matters. Engine ticks also paint, while calling Tick
 * on the screen does not, and one test rests on that difference. Tick counts are exact throughout,
 * so changing how many ticks a helper spends shifts the expected numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MenuTestFolder.h"
#include "ScreenHost.h"
#include "ScriptedKeys.h"
#include "engine/Font.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "engine/StateHash.h"
#include "engine/audio/Voice.h"
#include "game/screens/Intro.h"
#include "support/CallbackGame.h"
#include "support/HeadlessEngine.h"

namespace {
// Lines may be left once they have been shown for more than a second: 61 ticks.
constexpr int kTicksPastTheMinimum = 61;

// The folder comes first so the intro is made and destroyed inside it.
struct IntroFixture : ::testing::Test {
    MenuTestFolder folder;
    // Start creates this and passes it to the HeadlessEngine, and the fixture never deletes it.
    // Use it, and Screen(), only while headless is set.
    ScreenHost<Intro>* host = nullptr;
    std::unique_ptr<HeadlessEngine> headless;

    // The logic does not depend on the window's size, so a small one keeps the frames cheap.
    void Start(bool ending, bool musicMuted = false, bool effectsMuted = false, int width = 480,
               int height = 270) {
        host = new ScreenHost<Intro>(
            [=] {
                // The flags are set just before the intro is constructed, so a song that starts
                // with the screen already obeys them. The finish test looks for the song's voice
                // straight after Start.
                GameEngine::GetSingleton()->m_MusicMuted = musicMuted;
                GameEngine::GetSingleton()->m_SoundEffectsMuted = effectsMuted;
                return std::make_unique<Intro>(ending);
            },
            width, height);
        headless = std::make_unique<HeadlessEngine>(host);
    }
    Intro& Screen() const { return *host->screen; }
    // Takes two ticks: the first sees the key down, the second sees it up again, so that the next
    // Press counts as a new one. A line reached by a press is therefore already one step old when
    // this returns.
    void Press(int key) const {
        QueuePress(headless->Platform(), {key});
        headless->RunTicks(2);
    }
    void RunPastTheFadeIn() const { headless->RunTicks(Intro::kFadeInTicks); }
    /// Waits out the line's minimum time and presses Space.
    void NextLine() const {
        headless->RunTicks(kTicksPastTheMinimum);
        Press(VK_SPACE);
    }
};
}  // namespace

TEST_F(IntroFixture, NoInputIsTakenDuringTheFadeIn) {
    Start(false);
    EXPECT_FALSE(headless->Platform().IsCursorVisible());
    // Each pass spends two ticks, and the last pass ends one tick before the cover is gone. The
    // keys take turns: Space at tick 0, Enter at 2, Space at 4.
    for (int tick = 0; tick < Intro::kFadeInTicks - 1; tick += 2) {
        QueuePress(headless->Platform(), {tick % 4 == 0 ? VK_SPACE : VK_RETURN});
        headless->RunTicks(2);
        ASSERT_EQ(Screen().GetLineIndex(), 0) << "tick " << tick;
        ASSERT_EQ(Screen().GetLineTime(), 0.0) << "tick " << tick;
    }
    // He keeps his mouth shut behind the cover, and starts talking once it is gone.
    EXPECT_FALSE(Screen().IsMouthOpen());
    // The tick that brings the countdown to 0 does not yet count towards the line, so the line's
    // first second begins with the tick after it.
    headless->RunTicks(1);
    EXPECT_EQ(Screen().GetFadeInCountdown(), 0);
    EXPECT_EQ(Screen().GetLineTime(), 0.0);
    EXPECT_TRUE(Screen().IsMouthOpen());
}

TEST_F(IntroFixture, ALineAdvancesOnlyAfterASecond) {
    Start(false);
    RunPastTheFadeIn();
    // 58 ticks pass here. The first Press is down in the 59th and up in the 60th, which puts the
    // second Press on the 61st with no gap.
    headless->RunTicks(kTicksPastTheMinimum - 3);
    Press(VK_SPACE);  // pressed in the line's 59th tick: too early
    EXPECT_EQ(Screen().GetLineIndex(), 0);
    Press(VK_SPACE);  // the 61st
    EXPECT_EQ(Screen().GetLineIndex(), 1);
    // The press puts the line clock back to 0 and the release tick adds one step, hence one time
    // step and not zero.
    EXPECT_NEAR(Screen().GetLineTime(), headless->Engine().GetPhysicsTimeStep(), 1e-12);

    // Enter and the left button advance too; a held key advances once.
    headless->RunTicks(kTicksPastTheMinimum);
    Press(VK_RETURN);
    EXPECT_EQ(Screen().GetLineIndex(), 2);
    headless->RunTicks(kTicksPastTheMinimum);
    Press(VK_LBUTTON);
    EXPECT_EQ(Screen().GetLineIndex(), 3);
    headless->RunTicks(kTicksPastTheMinimum);
    headless->Platform().SetKeyDown(VK_SPACE, true);
    // The key stays down for 183 ticks, time enough for further lines to pass their minimum. If a
    // held key counted again, the index would go beyond 4.
    headless->RunTicks(3 * kTicksPastTheMinimum);
    EXPECT_EQ(Screen().GetLineIndex(), 4);
    headless->Platform().SetKeyDown(VK_SPACE, false);
    // Other keys do nothing, and nothing advances by itself.
    Press(VK_ESCAPE);
    Press('D');
    headless->RunTicks(600);
    EXPECT_EQ(Screen().GetLineIndex(), 4);
}

TEST_F(IntroFixture, PicturesFadeInAtTheirLines) {
    Start(false);
    RunPastTheFadeIn();
    // Line index -> which pictures have started to show once the line has run a second.
    const bool shown[8][3] = {{false, false, false}, {true, false, false}, {true, false, false},
                              {true, false, false},  {true, true, false},  {true, true, false},
                              {true, true, true},    {true, true, true}};
    for (int line = 0; line < 8; ++line) {
        ASSERT_EQ(Screen().GetLineIndex(), line);
        headless->RunTicks(kTicksPastTheMinimum);
        for (int picture = 0; picture < 3; ++picture)
            EXPECT_EQ(Screen().GetPictureOpacity(picture) > 0, shown[line][picture])
                << "line " << line << ", picture " << picture + 1;
        EXPECT_EQ(Screen().UsesSecondCharacterPicture(), line == 6) << "line " << line;
        // Half an opacity per second: picture 3 started in the tick of the press that
        // showed line 6, 63 ticks ago.
        if (line == 6) {
            // 61 ticks plus the two of Press make 63, so the expected opacity is 0.5 * 63 / 60 =
            // 0.525.
            EXPECT_NEAR(Screen().GetPictureOpacity(2), 0.5 * (kTicksPastTheMinimum + 2) / 60.0, 1e-6);
        }
        if (line < 7) Press(VK_SPACE);
    }
    // Up to 1 and no further.
    EXPECT_DOUBLE_EQ(Screen().GetPictureOpacity(0), 1.0);
    EXPECT_DOUBLE_EQ(Screen().GetPictureOpacity(1), 1.0);
    EXPECT_DOUBLE_EQ(Screen().GetPictureOpacity(2), 1.0);
}

TEST_F(IntroFixture, TheMouthMovesForThreeSecondsOfEachLine) {
    Start(false);
    RunPastTheFadeIn();
    // Open and shut six times a second while the line is new, then shut.
    std::vector<bool> mouth;
    for (int tick = 0; tick < 240; ++tick) {
        headless->RunTicks(1);
        mouth.push_back(Screen().IsMouthOpen());
    }
    int changes = 0, changesAfterThreeSeconds = 0;
    for (size_t i = 1; i < mouth.size(); ++i) {
        if (mouth[i] == mouth[i - 1]) continue;
        ++changes;
        // mouth[i] is read after i + 1 ticks, so this counts changes from the 183rd tick on and
        // leaves a little slack after the 180 ticks of talking.
        if (i > 181) ++changesAfterThreeSeconds;
    }
    // A flip every ten ticks, at 10, 20 and so on up to 170, makes 17. The upper bound allows one
    // more at the three-second edge.
    EXPECT_GE(changes, 17);
    EXPECT_LE(changes, 18);
    EXPECT_EQ(changesAfterThreeSeconds, 0);
    EXPECT_TRUE(mouth.front());
    EXPECT_FALSE(mouth.back());
    // A new line starts talking again.
    Press(VK_SPACE);
    EXPECT_EQ(Screen().GetLineIndex(), 1);
    EXPECT_TRUE(Screen().IsMouthOpen());
}

TEST_F(IntroFixture, TheFinishStopsTheSongSoundsTheHornAndWhitensTheScreen) {
    struct {
        const char* name;
        bool musicMuted, effectsMuted;
    } cases[] = {{"sound on", false, false}, {"effects muted", false, true}, {"music muted", true, false}};
    for (const auto& c : cases) {
        Start(false, c.musicMuted, c.effectsMuted);
        // A muted song has no voice at all, so the null pointer is what tells silence from sound
        // here.
        EXPECT_EQ(Screen().GetIntroSong()->GetVoice() != nullptr, !c.musicMuted) << c.name;
        RunPastTheFadeIn();
        for (int line = 0; line < 7; ++line) NextLine();
        ASSERT_EQ(Screen().GetLineIndex(), 7) << c.name;
        EXPECT_FALSE(Screen().IsDone());
        EXPECT_EQ(Screen().GetHorn()->GetVoice(), nullptr);
        NextLine();
        EXPECT_TRUE(Screen().IsDone()) << c.name;
        EXPECT_EQ(Screen().GetIntroSong()->GetVoice(), nullptr) << c.name;
        // This has to be an ASSERT, because the next check follows the voice pointer.
        ASSERT_EQ(Screen().GetHorn()->GetVoice() != nullptr, !c.effectsMuted) << c.name;
        if (!c.effectsMuted) {
            EXPECT_EQ(Screen().GetHorn()->GetVoice()->GetState(), Voice::Playing) << c.name;
        }

        // The white cover thickens one step a tick; nothing advances any more.
        int done = Screen().GetTicksSinceDone();
        // The tick of the finishing press already counts as one and its release tick as the
        // second.
        EXPECT_EQ(done, 2);
        uint32_t early = headless->ReadPixel(100, 135);
        headless->RunTicks(100);
        uint32_t later = headless->ReadPixel(100, 135);
        EXPECT_GT(GreenOf(later), GreenOf(early) + 60) << c.name;
        Press(VK_SPACE);
        EXPECT_EQ(Screen().GetLineIndex(), 7);
        // The counter stands at 104 here: 2 after the finishing press, 100 ticks, and 2 for the
        // ignored press. Running the difference lands exactly on kFinishTicks.
        headless->RunTicks(Intro::kFinishTicks - Screen().GetTicksSinceDone());
        EXPECT_EQ(Screen().GetTicksSinceDone(), Intro::kFinishTicks);
        EXPECT_EQ(headless->ReadPixel(100, 135), 0xFFFFFFFFu) << c.name;
        // At kFinishTicks the cover is fully white but the screen is not finished yet, so a wholly
        // white frame is painted before the shell can move on.
        EXPECT_FALSE(Screen().finished) << c.name;
        headless->RunTicks(1);
        EXPECT_TRUE(Screen().finished) << c.name;
        EXPECT_TRUE(headless->MessageBoxes().empty());
        // Start builds the new engine before the unique_ptr would let go of the old one. Without
        // this reset two engines would live at once, while the factory reaches the engine through
        // its singleton.
        headless.reset();
    }
}

TEST_F(IntroFixture, FinishedIsRaisedByThePaint) {
    Start(false);
    RunPastTheFadeIn();
    for (int line = 0; line < 8; ++line) NextLine();
    Intro& intro = Screen();
    // Calling Tick on the intro leaves out the paint. The counter began at 2, so it ends at
    // kFinishTicks + 2, past the point where a painted frame would raise the flag.
    for (int i = 0; i < Intro::kFinishTicks; ++i) intro.Tick(headless->Engine().GetPhysicsTimeStep());
    EXPECT_GT(intro.GetTicksSinceDone(), Intro::kFinishTicks);
    EXPECT_FALSE(intro.finished);  // ticks alone never finish it
    headless->RunTicks(1);
    EXPECT_TRUE(intro.finished);
}

TEST_F(IntroFixture, TheEndingUnlocksTheCampaignAndNeverLowersIt) {
    // Text that is no number counts as no progress and is replaced. The "9\n" case keeps its
    // newline, which shows that a file already at 9 or above is left alone and not written again.
    struct {
        const char* before;  // null: no file
        bool ending;
        const char* after;
    } cases[] = {
        {"3", true, "9"},     {nullptr, true, "9"}, {"abc", true, "9"},
        {"8\n", true, "9"},   {"9", true, "9"},     {"12", true, "12"},
        {"9\n", true, "9\n"}, {"3", false, "3"},    {nullptr, false, nullptr},
    };
    for (const auto& c : cases) {
        // The folder is shared by all the cases, so the file left by the previous one must go
        // before a case that starts without it.
        std::filesystem::remove(folder.ResourcePath("maxlevel.txt"));
        if (c.before) folder.WriteResource("maxlevel.txt", c.before);
        Start(c.ending);
        EXPECT_EQ(Screen().isEnding, c.ending);
        EXPECT_EQ(static_cast<int>(Screen().GetLines().size()), c.ending ? 7 : 8);
        if (c.after) {
            EXPECT_EQ(folder.ReadResource("maxlevel.txt"), c.after) << (c.before ? c.before : "(none)");
        } else {
            EXPECT_FALSE(std::filesystem::exists(folder.ResourcePath("maxlevel.txt")));
        }
        EXPECT_FALSE(std::filesystem::exists(folder.ResourcePath("maxlevel.txt.tmp")));
        headless.reset();
    }
}

TEST_F(IntroFixture, TheEndingPlaysOnWhenTheProgressCannotBeWritten) {
    // A directory of that name can neither be opened for writing nor be replaced by renaming a
    // file over it, whichever user runs the test.
    std::filesystem::create_directory(folder.ResourcePath("maxlevel.txt"));
    Start(true);
    EXPECT_NE(headless->Log().find("Could not write Resources/maxlevel.txt"), std::string::npos);
    RunPastTheFadeIn();
    NextLine();
    EXPECT_EQ(Screen().GetLineIndex(), 1);
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

TEST_F(IntroFixture, StreaksLeaveTheNarratorAndStayFew) {
    Start(false);
    headless->RunTicks(1200);
    EXPECT_LE(Screen().GetStreakCount(), Intro::kMaxStreaks);
    // The lower bound matters as much as the upper: after 1200 ticks new streaks must still be
    // coming, which an empty screen would not show.
    EXPECT_GE(Screen().GetStreakCount(), 30);
}

TEST_F(IntroFixture, TheHashFollowsTheLineAndTheClock) {
    // Every call builds a fresh engine and intro and runs the same number of ticks, so the Space
    // press is the only difference between the two kinds of run.
    auto hashAfter = [&](bool advance) {
        Start(false);
        RunPastTheFadeIn();
        headless->RunTicks(kTicksPastTheMinimum);
        if (advance) headless->Platform().QueueKeyTable(KeyTableWith({VK_SPACE}));
        headless->RunTicks(2);
        StateHash hash;
        Screen().AddStateToHash(hash);
        headless.reset();
        return hash.Value();
    };
    uint64_t waiting = hashAfter(false);
    // Two separate runs must agree, so nothing that varies from run to run, such as an address,
    // may enter the hash.
    EXPECT_EQ(hashAfter(false), waiting);
    EXPECT_NE(hashAfter(true), waiting);
}

TEST(IntroFontTest, TextDrawsWithTheEarlierFontAfterTheIntro) {
    MenuTestFolder folder;
    auto* game = new CallbackGame;
    HeadlessEngine headless(game);
    GameEngine& engine = headless.Engine();
    Font* before = engine.GetFont();
    ASSERT_NE(before, nullptr);
    auto intro = std::make_unique<Intro>(false);
    // The intro makes its own font the engine's current one while it lives. Destroying it has to
    // put the earlier font back, or the engine would keep pointing at a font that is gone.
    EXPECT_EQ(engine.GetFont(), intro->GetTextFont());
    intro.reset();
    EXPECT_EQ(engine.GetFont(), before);

    // And it draws: dark text on the white the frame starts with.
    game->paint = [&] {
        engine.SetColor(0xFF000000u);
        engine.DrawString(String("KORVEL KORVEL"), 10, 10, 400, 60);
    };
    headless.RunTicks(1);
    // Equal pointers do not prove that the font still draws. On white ground, green drops below
    // 128 only where black ink covers about half of a pixel or more.
    int dark = 0;
    for (int x = 10; x < 200; ++x)
        for (int y = 10; y < 30; ++y) dark += GreenOf(headless.ReadPixel(x, y)) < 128;
    EXPECT_GT(dark, 20);
}
