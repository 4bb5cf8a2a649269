#pragma once
#include <memory>

#include "engine/String.h"
#include "engine/Vector2d.h"
#include "game/level/LevelOverlay.h"

class Bitmap;
class PhysicsActor;

/// A level picture laid over the scene, typically a roof: drawn above the actors, it fades
/// out while the player stands under it and back in once the player leaves, never fainter
/// than its minimum opacity. A ".txt" companion can make it a horizontal strip of animated
/// frames. Its area is a sensor: it never blocks anything.
class HiddenBitmap : public LevelOverlay {
public:
    /// Opacity lost (under the player) or gained per step.
    static constexpr double kFadePerStep = 0.06;

    /// The picture "Levels/<level>/<texture>.png" (a missing one, or a name that would leave
    /// the level folder, ends the program) centred at `positionPx` truncated to whole
    /// pixels, turned by `rotationDegrees`. `playerBody` is not owned and may be null.
    HiddenBitmap(const String& levelName, const String& textureName, PhysicsActor* playerBody,
                 const Vector2d& positionPx, double rotationDegrees);
    ~HiddenBitmap() override;
    HiddenBitmap(const HiddenBitmap&) = delete;
    HiddenBitmap& operator=(const HiddenBitmap&) = delete;

    /// Fades by one step and advances the animation by `step` seconds.
    void UpdateFade(double step) override;
    /// The picture (its current frame) at its opacity; nothing once fully faded.
    void Paint() override;
    void AddStateToHash(StateHash& hash) const override;

    /// True when the companion file gave a usable strip of frames.
    bool IsAnimated() const { return m_Animated; }
    /// The frame drawn now (0 when not animated).
    int CurrentFrame() const;
    /// The sensor area under the picture (owned).
    PhysicsActor* GetArea() const { return m_Area.get(); }
    const Bitmap* GetPicture() const { return m_Picture.get(); }

    Vector2d halfSize;
    double opacity = 1.0;
    double animTime = 0.0;
    int frameWidth = 0;
    int frameCount = 1;
    double minOpacity = 0.0;
    double animSpeed = 0.0;

private:
    /// Reads the companion's frame width, minimum opacity and speed; false without one.
    bool ReadCompanion(const String& levelName, const String& textureName);
    /// Keeps the clock in [0, frameCount) whatever the speed and however long it runs.
    void WrapAnimationTime();

    PhysicsActor* m_PlayerBody = nullptr;
    std::unique_ptr<Bitmap> m_Picture;
    std::unique_ptr<PhysicsActor> m_Area;
    bool m_Animated = false;
};
