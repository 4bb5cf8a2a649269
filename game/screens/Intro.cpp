/*
 * Plays a narrated story screen: Tick advances the state and Paint turns it into a picture. A
 * fade-in countdown holds back the line clock, the line index decides which pictures fade in and
 * how the narrator looks, and leaving the last line starts a white fade counted in ticks. Paint
 * raises finished when that fade has run, so both calls are needed to get through the sequence.
 * The constructor takes over the engine's current font and the destructor hands it back.
 */
#include "game/screens/Intro.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Bitmap.h"
#include "engine/Font.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Matrix2x3.h"
#include "engine/Sound.h"
#include "engine/StateHash.h"
#include "game/level/LevelProgress.h"
#include "game/screens/GlyphText.h"
#include "game/screens/IntroLines.h"
#include "game/screens/MenuDrawing.h"

namespace {
constexpr double kPictureFadePerSecond = 0.5;
// Picture k fades in once the line index is above its threshold.
constexpr int kPictureThresholds[3] = {0, 3, 5};
constexpr int kSecondCharacterLine = 6;
constexpr int kFrameWidth = 57, kFrameHeight = 90;
constexpr double kPivotX = 60, kPivotY = 28;  // the narrator sways about his neck
constexpr double kMouthChangesPerSecond = 6, kMouthSeconds = 3;
constexpr double kNarratorX = 0.85;  // of the window width
constexpr double kStreakSpeed = 10;
constexpr double kTextLeft = 100, kTextFromBottom = 200;
// Background layers, the second and third drawn over the first.
const char* const kOpeningPictures[3] = {"Resources/Intro/reactor.png", "Resources/Intro/citadel.png",
                                         "Resources/Intro/train.png"};
const char* const kEndingPictures[3] = {"Resources/Intro/explosion.png", "Resources/Intro/door1.png",
                                        "Resources/Intro/door2.png"};

GameEngine* Engine() {
    return GameEngine::GetSingleton();
}
uint32_t Black(int alpha = 255) {
    return MenuDrawing::PackRgba(0, 0, 0, alpha);
}
}  // namespace

Intro::Intro(bool ending) : isEnding(ending) {
    GameEngine* engine = Engine();
    engine->SetCursorVisible(false);
    introSong = std::make_unique<Sound>(String("Resources/Intro/intro.ogg"));
    horn = std::make_unique<Sound>(String("Resources/Intro/horn.wav"));
    if (!engine->m_MusicMuted) introSong->Play();
    fontSheet = std::make_unique<Bitmap>(String("Resources/Menu/font2.png"));
    if (isEnding) UnlockWholeCampaign();
    lines = isEnding ? IntroLines::Ending() : IntroLines::Opening();
    const char* const* pictureFiles = isEnding ? kEndingPictures : kOpeningPictures;
    for (int k = 0; k < 3; ++k) pictures[k] = std::make_unique<Bitmap>(String(pictureFiles[k]));
    characterPictures[0] = std::make_unique<Bitmap>(String("Resources/Intro/quellor.png"));
    characterPictures[1] = std::make_unique<Bitmap>(String("Resources/Intro/quellor_b.png"));
    textFont = std::make_unique<Font>(100.0, String("GAME OVER"));
    // Read before SetFont replaces it. The pointer is not owned here, so that font must outlive
    // the intro.
    m_PreviousFont = engine->GetFont();
    engine->SetFont(textFont.get());
    pixelScale = engine->GetWidth() / 300;
    engine->SetViewMatrix(Matrix2x3::CreateIdentityMatrix());
}

Intro::~Intro() {
    // Text drawn after the intro must not reach for the font deleted with it.
    GameEngine* engine = Engine();
    if (engine->GetFont() == textFont.get()) engine->SetFont(m_PreviousFont);
}

void Intro::UnlockWholeCampaign() {
    // Only ever raised: a player who somehow unlocked more keeps it.
    constexpr int kCampaign = LevelProgress::kShippedCampaignLevels;
    if (LevelProgress::ReadMaxLevel() >= kCampaign) return;
    if (!LevelProgress::WriteMaxLevel(String(kCampaign)))
        Engine()->Print(std::string("Could not write Resources/maxlevel.txt: the campaign stays locked.\n"));
}

// The mouth flips every sixth of a second: at 0.1 s floor(0.6) is 0, so it is open, and at 0.25 s
// floor(1.5) is 1, so it is shut. Under the black cover lineTime stands at 0, which counts as
// even, so the countdown has to be tested as well.
bool Intro::IsMouthOpen() const {
    bool evenChange = static_cast<long long>(std::floor(lineTime * kMouthChangesPerSecond)) % 2 == 0;
    return evenChange && fadeInCountdown <= 0 && lineTime < kMouthSeconds;
}

bool Intro::UsesSecondCharacterPicture() const {
    return lineIndex == kSecondCharacterLine;
}

// The line clock starts one tick after the countdown reaches 0, because the tick that takes it
// from 1 to 0 still goes through the first branch. Streaks move before a new one is added, so a
// new one keeps age 0 until the next tick. Beyond the limit the oldest go first, from the front.
void Intro::Tick(double step) {
    time += step;
    if (fadeInCountdown > 0) {
        --fadeInCountdown;
    } else {
        RunLineLogic(step);
    }
    FadeInPictures(step);
    MoveStreaks(step);
    MaybeAddStreak();
    while (static_cast<int>(streaks.size()) > kMaxStreaks) streaks.pop_front();
}

bool Intro::AdvancePressed() const {
    GameEngine* engine = Engine();
    return engine->IsKeyboardKeyPressed(VK_RETURN) || engine->IsKeyboardKeyPressed(VK_SPACE) ||
           engine->IsMouseButtonPressed(VK_LBUTTON);
}

// Resetting lineTime makes the next line wait out its own minimum before a key counts. On the last
// line the index stays put, so Paint can still read lines[lineIndex] during the white fade; done
// then blocks this branch, which keeps the horn from sounding again.
void Intro::RunLineLogic(double step) {
    lineTime += step;
    if (lineTime > kMinimumLineSeconds && !done && AdvancePressed()) {
        if (lineIndex < static_cast<int>(lines.size()) - 1) {
            ++lineIndex;
            lineTime = 0;
        } else {
            introSong->Stop();
            if (!Engine()->m_SoundEffectsMuted) horn->Play();
            done = true;
        }
    }
    if (done) ++ticksSinceDone;
}

// Picture 0 starts at line index 1, picture 1 at 4 and picture 2 at 6. At 0.5 per second a full
// fade takes two seconds, and an opacity is not lowered again.
void Intro::FadeInPictures(double step) {
    for (int k = 0; k < 3; ++k) {
        if (lineIndex > kPictureThresholds[k])
            pictureOpacities[k] = std::min(1.0, pictureOpacities[k] + kPictureFadePerSecond * step);
    }
}

void Intro::MoveStreaks(double step) {
    // Each streak moves by its age, so it speeds up as it gets older.
    for (Streak& streak : streaks) {
        // The move is per tick while age counts seconds: a speed of 10 shifts a streak by 5 units
        // in the tick where its age is 0.5.
        streak.x += streak.vx * streak.age;
        streak.y += streak.vy * streak.age;
        streak.age += step;
    }
}

// About one tick in five adds a streak, leaving the narrator's position in a random direction. The
// offset is normalised to a fixed speed: (300, 400) has length 500 and gives (6, 8). A zero offset
// skips the division and yields a streak with no velocity.
void Intro::MaybeAddStreak() {
    if (GameEngine::Random() % 5 != 1) return;
    GameEngine* engine = Engine();
    double dx = GameEngine::Random() % 1000 - 500;
    double dy = GameEngine::Random() % 1000 - 500;
    double length = std::sqrt(dx * dx + dy * dy);
    double vx = 0, vy = 0;
    if (length >= 0.001) {
        vx = kStreakSpeed * dx / length;
        vy = kStreakSpeed * dy / length;
    }
    streaks.push_back({kNarratorX * engine->GetWidth(), double(engine->GetHeight() / 2), vx, vy, 0.0});
}

void Intro::AddStateToHash(StateHash& hash) const {
    hash.Add(isEnding);
    hash.Add(time);
    hash.Add(lineIndex);
    hash.Add(lineTime);
    for (double opacity : pictureOpacities) hash.Add(opacity);
    hash.Add(done);
    hash.Add(finished);
    hash.Add(ticksSinceDone);
    hash.Add(fadeInCountdown);
    hash.Add(static_cast<int>(streaks.size()));
    for (const Streak& streak : streaks) {
        for (double value : {streak.x, streak.y, streak.vx, streak.vy, streak.age}) hash.Add(value);
    }
}

// The order of the calls is the layering: band over pictures, streaks over the band, then the
// narrator, the bars and the text. The white fade is opaque from 255 ticks and holds until the
// count passes kFinishTicks. The black cover comes last, so it hides the whole scene at the start.
void Intro::Paint() {
    GameEngine* engine = Engine();
    int width = engine->GetWidth(), height = engine->GetHeight();
    engine->ClearBackground(Black());
    // Whatever painted before (a level's camera) must not move the story.
    engine->SetViewMatrix(Matrix2x3::CreateIdentityMatrix());
    PaintPictures();
    PaintSlantedBand(width, height);
    PaintStreaks();
    PaintNarrator(width, height);
    PaintLetterbox(width, height);
    engine->SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
    if (fadeInCountdown <= 0)
        GlyphText::DrawGlyphText(fontSheet.get(), lines[lineIndex], kTextLeft, height - kTextFromBottom,
                                 GlyphText::kIntroSpacing);
    if (done) {
        MenuDrawing::Fill(0, 0, width, height,
                          MenuDrawing::PackRgba(255, 255, 255, std::min(ticksSinceDone, 255)));
        if (ticksSinceDone > kFinishTicks) finished = true;
    }
    if (fadeInCountdown > 0) MenuDrawing::Fill(0, 0, width, height, Black(fadeInCountdown));
}

void Intro::PaintPictures() const {
    GameEngine* engine = Engine();
    engine->SetWorldMatrix(Matrix2x3::CreateScalingMatrix(pixelScale));
    for (int k = 0; k < 3; ++k) {
        pictures[k]->SetOpacity(pictureOpacities[k]);
        engine->DrawBitmap(pictures[k].get());
    }
}

void Intro::PaintSlantedBand(int width, int height) const {
    // Sheared so its left edge leans right going down, over the narrator's side.
    Engine()->SetWorldMatrix(Matrix2x3(1, 0, 0.3, 1, 0.6 * width, 0));
    MenuDrawing::Fill(0, 0, width, height, Black());
}

void Intro::PaintStreaks() const {
    GameEngine* engine = Engine();
    engine->SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
    engine->SetColor(MenuDrawing::PackRgba(255, 255, 255, 180));
    for (const Streak& streak : streaks) {
        engine->DrawLine(streak.x, streak.y, streak.x + 3 * streak.vx * streak.age,
                         streak.y + 3 * streak.vy * streak.age, 2 * streak.age);
    }
}

void Intro::PaintNarrator(int width, int height) const {
    GameEngine* engine = Engine();
    double scale = std::floor(pixelScale / 1.2);
    // Applied left to right: the neck moves to the origin, the figure is scaled and turned there,
    // and then it is placed in the window. Turning after the last translation would swing it
    // around the window's corner instead.
    engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(-kPivotX, -kPivotY) *
                           Matrix2x3::CreateScalingMatrix(scale) *
                           Matrix2x3::CreateRotationMatrix(std::sin(2 * time) / 6) *
                           Matrix2x3::CreateTranslationMatrix(kNarratorX * width, height / 2.0));
    const Bitmap* picture = characterPictures[UsesSecondCharacterPicture() ? 1 : 0].get();
    int frameLeft = IsMouthOpen() ? kFrameWidth : 0;
    engine->DrawBitmap(picture, 0.0, 0.0, frameLeft, 0, frameLeft + kFrameWidth, kFrameHeight);
}

// At a height of 1080 the bars cover 0 to 216 and 864 to 1080; the text is placed at 880, inside
// the lower one.
void Intro::PaintLetterbox(int width, int height) const {
    Engine()->SetWorldMatrix(Matrix2x3::CreateIdentityMatrix());
    MenuDrawing::Fill(0, std::floor(0.8 * height), width, height, Black());
    MenuDrawing::Fill(0, 0, width, std::floor(0.2 * height), Black());
}
