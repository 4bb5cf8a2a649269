/*
 * Collects kills into a combo, banks them as score and draws the numbers over the scene. AddKill
 * puts each kill's points in a pending list and restarts the combo timer; when Tick runs that
 * timer out, BankCombo multiplies the pending sum by the combo count and empties the list. The
 * same list feeds the flying popups, so a popup lasts until its points are banked. Tick moves the
 * displayed score towards the real one, and Paint works in screen pixels, replacing the engine's
 * view and world matrices.
 */
#include "game/screens/ScoreSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"
#include "engine/StateHash.h"
#include "game/actors/Player.h"

namespace {
const char* const kComboPicture = "Resources/UI/combo_counter.png";
const char* const kWhiteDigits = "Resources/UI/numbers.png";
const char* const kGreenDigits = "Resources/UI/numbers_green.png";
const char* const kLabels = "Resources/UI/smalltext.png";
const char* const kRedScreen = "Resources/UI/screenred.png";

constexpr int kDigitSize = 20;
constexpr int kDigitSpacing = 22;
constexpr int kComboCell = 36;
constexpr int kComboCellHeight = 33;
constexpr int kLabelWidth = 140;
constexpr int kLabelHeight = 10;
// The health at which one more hit kills: the red screen pulses there.
constexpr int kLastHitHealth = 25;

// Negative values become 0, so the text holds digits only: DrawDigits can turn each character into
// a picture cell, and DigitCount is at least 1.
std::string DecimalOf(int value) {
    return std::to_string(std::max(value, 0));
}

int DigitCount(int value) {
    return static_cast<int>(DecimalOf(value).size());
}

// The scale of the big white numbers: 4 on a 1920-pixel window.
int NumberScale() {
    return GameEngine::GetSingleton()->GetWidth() / 400;
}

// A jitter of up to 0.2 x count^1.4 pixels: bigger combos shake harder.
double ComboJitter(int comboCount) {
    // The draw runs from 0 to 199, giving a factor from -0.2 to 0.198. At a combo of 10 the power
    // is about 25, so the shake reaches about 5 pixels.
    int draw = GameEngine::Random() % 200;
    return (draw - 100) / 500.0 * std::pow(comboCount, 1.4);
}
}  // namespace

ScoreSystem::ScoreSystem(Player* player)
    : m_ComboPicture(std::make_unique<Bitmap>(String(kComboPicture))),
      m_WhiteDigits(std::make_unique<Bitmap>(String(kWhiteDigits))),
      m_GreenDigits(std::make_unique<Bitmap>(String(kGreenDigits))),
      m_Labels(std::make_unique<Bitmap>(String(kLabels))),
      m_RedScreen(std::make_unique<Bitmap>(String(kRedScreen))),
      m_Player(player) {}

ScoreSystem::~ScoreSystem() = default;

void ScoreSystem::AddKill(int points, const Vector2d& positionPx) {
    // Each kill restarts the full countdown. At the cap the count stops growing, but the kill's
    // points are still added to the list.
    comboTimer = kComboSeconds;
    if (comboCount < kMaxCombo) ++comboCount;
    GameEngine* engine = GameEngine::GetSingleton();
    // The position is turned into screen pixels once, so the popup does not follow later camera
    // movement.
    Vector2d screen = engine->GetViewMatrix().TransformPoint(positionPx);
    // Longer numbers start further left and each pending kill goes 30 pixels lower: on a
    // 1920-pixel window, 150 points as the first kill aim at x 1700, y 160, and the next kill at y
    // 190.
    Vector2d target(engine->GetWidth() - (DigitCount(points) + 1) * 30 - 100,
                    160 + 30 * static_cast<double>(pendingKills.size()));
    KillPopup popup;
    popup.points = points;
    popup.start = screen;
    popup.travel = target - screen;
    popup.current = screen;
    pendingKills.push_back(popup);
}

void ScoreSystem::BankCombo() {
    // The whole sum is multiplied at once: kills of 100 and 50 with a combo of 2 add 300. With
    // nothing pending the score stays as it is.
    int sum = 0;
    for (const KillPopup& kill : pendingKills) sum += kill.points;
    score += sum * comboCount;
    pendingKills.clear();
    comboCount = 0;
    comboTimer = 0.0;
}

void ScoreSystem::ClearLevelNumbers() {
    score = 0;
    displayedScore = 0;
    comboTimer = 0.0;
    // Pending points are dropped here, not banked.
    pendingKills.clear();
}

void ScoreSystem::Tick(double step) {
    if (comboTimer > 0.0) {
        comboTimer -= step;
        // Banking sets the timer to 0, so it happens once per combo, and it comes before the high
        // score test so that a new record counts in the same tick.
        if (comboTimer <= 0.0) BankCombo();
    }
    if (highScore < score) highScore = score;
    // The display runs fast while far behind, then counts the last points one by one.
    if (displayedScore < score) displayedScore += (score - displayedScore > 50) ? 10 : 1;
    // Counts down when the score has fallen below the display. Going up, a gap of 100 takes 5
    // ticks of 10 and then 50 ticks of 1; the fast step needs a gap above 50, so it cannot
    // overshoot.
    if (displayedScore > score) displayedScore -= 1;
    if (hitFlash > 0.0) hitFlash = std::max(0.0, hitFlash - step);
    for (KillPopup& kill : pendingKills) {
        // The flight takes about one second. At t 0.5 the popup has covered half of its vertical
        // way but only a quarter of the horizontal one.
        kill.t = (kill.t < 1.0) ? kill.t + step : 1.0;
        // It rises evenly and swings out late.
        kill.current.y = kill.start.y + kill.travel.y * kill.t;
        kill.current.x = kill.start.x + kill.travel.x * kill.t * kill.t;
    }
    m_RunningTime += step;
}

double ScoreSystem::RedScreenOpacity() const {
    // A hit flash of 0.25 s left gives 0.5. At the last-hit health a sine adds a pulse between 0
    // and 0.5, repeating about every 0.63 s, and the sum is capped at 1; the plain flash is capped
    // in PaintRedScreen.
    double opacity = hitFlash * 2.0;
    if (m_Player && m_Player->health == kLastHitHealth)
        opacity = std::min(1.0, (std::sin(m_RunningTime * 10.0) + 1.0) * 0.25 + hitFlash * 2.0);
    return opacity;
}

void ScoreSystem::Paint() {
    // The red screen goes first so that the numbers stay readable on top of it.
    PaintRedScreen();
    PaintPopups();
    PaintNumbers();
    PaintCombo();
    GameEngine* engine = GameEngine::GetSingleton();
    // The painters leave their own matrices behind, PaintCombo even a doubled view, so both are
    // reset for whatever is drawn next.
    engine->SetWorldMatrix(Matrix2x3());
    engine->SetViewMatrix(Matrix2x3());
}

void ScoreSystem::PaintRedScreen() {
    GameEngine* engine = GameEngine::GetSingleton();
    double opacity = RedScreenOpacity();
    if (opacity <= 0.0) return;
    m_RedScreen->SetOpacity(std::min(opacity, 1.0));
    engine->SetViewMatrix(Matrix2x3());
    // Stretches the picture over the window; the lower bound of 1 avoids dividing by zero when the
    // picture reports no size.
    engine->SetWorldMatrix(Matrix2x3::CreateScalingMatrix(
        engine->GetWidth() / static_cast<double>(std::max(m_RedScreen->GetWidth(), 1)),
        engine->GetHeight() / static_cast<double>(std::max(m_RedScreen->GetHeight(), 1))));
    engine->DrawBitmap(m_RedScreen.get(), 0, 0);
}

void ScoreSystem::DrawDigits(Bitmap* digits, int value, const Vector2d& screenPx, double scale) {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetViewMatrix(Matrix2x3());
    std::string text = DecimalOf(value);
    for (size_t i = 0; i < text.size(); ++i) {
        int digit = text[i] - '0';
        // The spacing is scaled along with the digit but the screen position is not: at scale 4
        // the digits stand 88 pixels apart.
        engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(kDigitSpacing * static_cast<double>(i), 0) *
                               Matrix2x3::CreateScalingMatrix(scale) *
                               Matrix2x3::CreateTranslationMatrix(screenPx));
        // The digits lie side by side in one row of the picture: 7 is cut from x 140 to 160.
        engine->DrawBitmap(digits, 0.0, 0.0, digit * kDigitSize, 0, digit * kDigitSize + kDigitSize,
                           kDigitSize);
    }
}

void ScoreSystem::PaintPopups() {
    m_GreenDigits->SetOpacity(1.0);
    for (const KillPopup& kill : pendingKills)
        DrawDigits(m_GreenDigits.get(), kill.points, kill.current, 2.0);
}

void ScoreSystem::PaintNumbers() {
    GameEngine* engine = GameEngine::GetSingleton();
    int width = engine->GetWidth();
    double scale = NumberScale();
    m_WhiteDigits->SetOpacity(1.0);
    // Keeps the right edge in place as the score grows, for scale 4: on a 1920-pixel window three
    // digits start at x 1556 and four at 1468, and in both cases the last digit starts at 1732.
    DrawDigits(m_WhiteDigits.get(), displayedScore,
               Vector2d(width - (DigitCount(displayedScore) + 1) * 88 - 12, 70), scale);

    // DrawDigits leaves the last digit's scaling and position in the world matrix, which would
    // displace the label.
    engine->SetViewMatrix(Matrix2x3());
    engine->SetWorldMatrix(Matrix2x3());
    engine->DrawBitmap(m_Labels.get(), 80.0, 900.0, 0, 0, kLabelWidth, kLabelHeight);
    DrawDigits(m_WhiteDigits.get(), foesLeft, Vector2d(80, 920), scale);

    engine->SetViewMatrix(Matrix2x3());
    engine->SetWorldMatrix(Matrix2x3());
    engine->DrawBitmap(m_Labels.get(), width - 300.0, 30.0, 0, kLabelHeight, kLabelWidth, 2 * kLabelHeight);
    m_GreenDigits->SetOpacity(1.0);
    DrawDigits(m_GreenDigits.get(), highScore, Vector2d(width - 150, 20), 1.0);
}

void ScoreSystem::PaintCombo() {
    // A single kill shows no combo, so the picture's first cell is free to hold the sign drawn in
    // front of the number.
    if (comboCount <= 1) return;
    GameEngine* engine = GameEngine::GetSingleton();
    // The sign blinks as the combo is about to run out.
    m_ComboPicture->SetOpacity(comboTimer < 1.0 ? std::fabs(std::sin(comboTimer * 20.0)) : 1.0);
    double jitterX = ComboJitter(comboCount);
    double jitterY = ComboJitter(comboCount);
    engine->SetViewMatrix(Matrix2x3::CreateScalingMatrix(2.0) *
                          Matrix2x3::CreateTranslationMatrix(engine->GetWidth() / 2 + jitterX,
                                                             engine->GetHeight() / 2 + jitterY));
    engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(-36, -100));
    engine->DrawBitmap(m_ComboPicture.get(), 0.0, 0.0, 0, 0, kComboCell, kComboCellHeight);
    engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(0, -100));
    // A combo of 2 uses cell 1, cut from x 36 to 72, right after the sign's cell.
    int cell = comboCount - 1;
    engine->DrawBitmap(m_ComboPicture.get(), 0.0, 0.0, kComboCell * cell, 0, kComboCell * (cell + 1),
                       kComboCellHeight);
}

void ScoreSystem::AddStateToHash(StateHash& hash) const {
    hash.Add(score);
    hash.Add(displayedScore);
    hash.Add(comboTimer);
    hash.Add(hitFlash);
    hash.Add(comboCount);
    hash.Add(highScore);
    hash.Add(foesLeft);
    hash.Add(m_RunningTime);
    // The count goes in even when no kills are pending. Of each popup the points, current position
    // and t are added, not its start and travel.
    hash.Add(static_cast<int>(pendingKills.size()));
    for (const KillPopup& kill : pendingKills) {
        hash.Add(kill.points);
        hash.Add(kill.current);
        hash.Add(kill.t);
    }
}
