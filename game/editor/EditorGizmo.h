#pragma once
#include <array>
#include <memory>

#include "engine/Vector2d.h"
#include "game/editor/EditorMode.h"

class Bitmap;
class PhysicsActor;

/// The move-and-turn gizmo drawn over the selected object: four handles (along x, along
/// y, both axes, rotation) that a left press picks, and the drag that moves or turns the
/// object's body with the mouse while the button is held. With the grid on, a drag
/// lands on whole 10 px steps and 15 degree angles.
class EditorGizmo {
public:
    /// The grid and angle steps of a snapped drag.
    static constexpr double kGridPx = 10.0;
    static constexpr double kAngleStepDegrees = 15.0;

    /// Loads "Resources/gizmo.png" and makes the four handles: static boxes in the physics
    /// world that collide with nothing and only serve hit tests in window pixels.
    EditorGizmo();
    ~EditorGizmo();
    EditorGizmo(const EditorGizmo&) = delete;
    EditorGizmo& operator=(const EditorGizmo&) = delete;

    /// Puts the handles around the selected object's window position (pixels).
    void MoveHandles(const Vector2d& selectionScreenPx);
    /// The drag mode of the first handle (x, y, both, rotation) containing the window point,
    /// or ModeNone.
    EditorMode HandleAt(const Vector2d& screenPoint) const;
    /// Draws the picture at the selected object's window position, in window pixels.
    void Paint(const Vector2d& selectionScreenPx) const;

    /// Starts a drag of `body` in mode 14-17.
    void BeginDrag(const PhysicsActor& body);
    /// One tick of a drag: the mouse went from `previousMouseWorld` to `mouseWorld` (world
    /// pixels); `fine` halves the move, `snap` puts the body on the grid and angle steps.
    /// The body's pose changes and it is woken; nothing else about the prop does.
    void DragStep(EditorMode mode, PhysicsActor& body, const Vector2d& previousMouseWorld,
                  const Vector2d& mouseWorld, bool fine, bool snap);

    /// The signed angle between `v` and (1, 0) in radians, positive when v points up the
    /// screen (y < 0); a vector shorter than 0.001 counts as zero (plus or minus pi/2).
    static double SignedAngle(const Vector2d& v);
    /// `value` rounded to the nearest whole multiple of `step`.
    static double SnapToStep(double value, double step);

private:
    void Translate(EditorMode mode, PhysicsActor& body, const Vector2d& move, bool snap);
    void Rotate(PhysicsActor& body, const Vector2d& previousMouseWorld, const Vector2d& mouseWorld,
                bool snap);

    std::unique_ptr<Bitmap> m_Picture;
    // X, Y, both axes, rotation: the order a press tests them in.
    std::array<std::unique_ptr<PhysicsActor>, 4> m_Handles;
    // Where an unsnapped drag would have taken the body, so small moves add up on the grid.
    Vector2d m_TargetPx;
    double m_TargetAngle = 0.0;
};
