#pragma once
#include <memory>

#include "game/actors/Prop.h"

/// An editor marker (enemy, player start, exit, antlion or saw place): a static sensor
/// drawn with the marker's picture.
class DummyObject : public Prop {
public:
    /// Marker ids with a picture; other ids are kept but draw nothing.
    static constexpr int kFirstMarkerId = 0;
    static constexpr int kLastMarkerId = 9;

    /// A marker of `markerId` at `positionPx`; loads its own copy of the marker pictures.
    DummyObject(Player* player, PhysicsActor* levelOutline, int markerId, const Vector2d& positionPx);
    ~DummyObject() override;

    /// The marker's picture, or nothing for an id without one.
    void Paint() override;

    int GetMarkerId() const { return m_MarkerId; }

private:
    int m_MarkerId = 0;
    std::unique_ptr<Bitmap> m_OwnSprite;
};
