/*
 * Fades a picture while the player overlaps its sensor area and can play it as a strip of frames.
 * The constructor loads the picture, reads the companion file and sizes the area to one frame;
 * after that UpdateFade changes the opacity and the animation clock, and Paint draws what they
 * give. The clock counts frames, not seconds.
 */
#include "game/actors/HiddenBitmap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/AbstractGame.h"
#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"
#include "engine/StateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/OverlayFiles.h"
#include "game/level/NumberText.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRestitution = 0.8;
constexpr double kFriction = 0.7;
constexpr double kDensity = 1.0;
// An animated overlay starts at one of the first ten frame steps.
constexpr int kStartSteps = 1000;
constexpr double kStepsPerFrame = 100.0;

// The companion's number on `index`, or 0 when the line is missing or holds none.
double NumberOnLine(const std::vector<std::string>& lines, size_t index) {
    double value = 0.0;
    if (index >= lines.size() || !NumberText::ParseDouble(lines[index], value)) return 0.0;
    return value;
}
}  // namespace

HiddenBitmap::HiddenBitmap(const String& levelName, const String& textureName, PhysicsActor* playerBody,
                           const Vector2d& positionPx, double rotationDegrees)
    : m_PlayerBody(playerBody) {
    m_Picture = OverlayFiles::LoadPicture(levelName, textureName);
    Vector2d whole(std::trunc(positionPx.x), std::trunc(positionPx.y));
    m_Area = std::make_unique<PhysicsActor>(whole, rotationDegrees * kPi / 180.0, b2_staticBody);
    m_Area->IsSensor = true;
    int width = m_Picture->GetWidth();
    int height = m_Picture->GetHeight();
    frameWidth = width;
    // The picture must be loaded by now, as ReadCompanion asks for its width. The companion's
    // minimum opacity and speed are kept even when its frame width is unusable; the picture then
    // fades as one still image.
    m_Animated = ReadCompanion(levelName, textureName) && frameWidth > 0;
    if (m_Animated) {
        frameCount = width / frameWidth;
        // With 4 frames, a draw of 734 gives 7, which wraps to frame 3.
        animTime = static_cast<int>((GameEngine::Random() % kStartSteps) / kStepsPerFrame);
        WrapAnimationTime();
    } else {
        frameWidth = width;
        frameCount = 1;
    }
    int areaWidth = width / frameCount;
    halfSize = Vector2d(areaWidth / 2, height / 2);
    m_Area->AddBoxFixture(areaWidth, height, kRestitution, kFriction, kDensity);
    opacity = 1.0;
}

HiddenBitmap::~HiddenBitmap() = default;

bool HiddenBitmap::ReadCompanion(const String& levelName, const String& textureName) {
    std::vector<std::string> lines;
    if (!OverlayFiles::ReadCompanion(levelName, textureName, lines)) return false;
    frameWidth =
        OverlayFiles::FrameWidthFrom(lines.empty() ? std::string_view() : lines[0], m_Picture->GetWidth());
    // An opacity outside [0, 1] means nothing to the picture: keep to the nearest that does.
    minOpacity = std::clamp(NumberOnLine(lines, 1), 0.0, 1.0);
    animSpeed = NumberOnLine(lines, 2);
    return true;
}

void HiddenBitmap::UpdateFade(double step) {
    bool under = m_PlayerBody && m_Area->IsOverlapping(m_PlayerBody);
    // The change is per call and ignores `step`: fading from 1.0 to 0 takes 17 calls.
    opacity += under ? -kFadePerStep : kFadePerStep;
    if (opacity > 1.0) opacity = 1.0;
    if (opacity < minOpacity) opacity = minOpacity;
    m_Picture->SetOpacity(opacity);
    if (!m_Animated) return;
    animTime += animSpeed * step;
    WrapAnimationTime();
}

// Needs a frameCount of at least 1. fmod keeps the sign, so with 4 frames -0.5 stays -0.5 and
// becomes 3.5 by adding the count. An infinite clock is reset first, as fmod would turn it into
// NaN.
void HiddenBitmap::WrapAnimationTime() {
    double frames = frameCount;
    if (!std::isfinite(animTime)) animTime = 0.0;
    animTime = std::fmod(animTime, frames);
    if (animTime < 0.0) animTime += frames;
    // Adding the count to a tiny negative time can round up to the count itself.
    if (animTime >= frames) animTime = 0.0;
}

int HiddenBitmap::CurrentFrame() const {
    if (!m_Animated) return 0;
    return static_cast<int>(animTime) % frameCount;
}

void HiddenBitmap::Paint() {
    if (opacity <= 0.0) return;
    GameEngine* engine = GameEngine::GetSingleton();
    // The first shift puts the middle of the frame on the origin, so the turn goes around the
    // centre and not a corner.
    engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(-halfSize.x, -halfSize.y) *
                           Matrix2x3::CreateRotationMatrix(m_Area->GetBody()->GetAngle()) *
                           Matrix2x3::CreateTranslationMatrix(m_Area->GetPosition()));
    if (!m_Animated) {
        engine->DrawBitmap(m_Picture.get());
        return;
    }
    int frame = CurrentFrame();
    // Frame 2 of a strip with 64 px frames is cut from x = 128 to 192.
    engine->DrawBitmap(m_Picture.get(),
                       Rect{frame * frameWidth, 0, (frame + 1) * frameWidth, m_Picture->GetHeight()});
}

void HiddenBitmap::AddStateToHash(StateHash& hash) const {
    hash.Add(opacity);
    hash.Add(animTime);
    hash.Add(m_Animated);
    hash.Add(frameWidth);
    hash.Add(frameCount);
    hash.Add(minOpacity);
    hash.Add(animSpeed);
}
