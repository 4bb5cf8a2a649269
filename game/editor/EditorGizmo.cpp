/*
 * Lets the user pick a handle around the selected object and moves or turns that object's Box2D
 * body with the mouse. MoveHandles places the hit boxes, HandleAt tests a window point against
 * them and returns the mode that DragStep expects on each tick. BeginDrag has to come before the
 * first snapped step, because snapped steps add to the target pose it stores. Hit boxes and
 * picture are placed in window pixels, while drags are computed in world pixels.
 */
#include "game/editor/EditorGizmo.h"

#include <algorithm>
#include <cmath>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Matrix2x3.h"
#include "engine/physics/PhysicsActor.h"

namespace {
const char* const kGizmoPicture = "Resources/gizmo.png";
constexpr double kPi = 3.14159265358979323846;
constexpr double kShortestVector = 0.001;

/// One handle: its box (pixels), its centre relative to the selected object on screen, and
/// the drag it starts. The picture shows them there.
struct HandleShape {
    double width, height, offsetX, offsetY;
    EditorMode mode;
};
// Indexed in step with m_Handles, so the order also settles overlaps: the X box spans y -2 to 18
// and the both-axes box y -41 to -1, and in the strip they share X wins because it is tested
// first.
constexpr std::array<HandleShape, 4> kHandleShapes = {{
    {50, 20, 28, 8, ModeTranslateX},
    {20, 50, -8, -27, ModeTranslateY},
    {40, 40, 21, -21, ModeTranslateBoth},
    {40, 40, -20, 20, ModeRotate},
}};
// The picture's top-left corner relative to the selected object on screen.
constexpr double kPictureOffsetX = -33.0;
constexpr double kPictureOffsetY = -53.0;

Vector2d BodyPositionPx(const b2Body& body) {
    return Vector2d(body.GetPosition().x * PixelsPerMetre, body.GetPosition().y * PixelsPerMetre);
}

void SetPose(PhysicsActor& actor, const Vector2d& positionPx, double angle) {
    b2Body* body = actor.GetBody();
    body->SetTransform(PixelsToMetres(positionPx.x, positionPx.y), static_cast<float>(angle));
    body->SetAwake(true);
}
}  // namespace

EditorGizmo::EditorGizmo() : m_Picture(std::make_unique<Bitmap>(String(kGizmoPicture))) {
    for (size_t i = 0; i < m_Handles.size(); ++i) {
        // Every box starts at (0, 0), so hit tests mean nothing until MoveHandles has run.
        auto handle = std::make_unique<PhysicsActor>(Vector2d(0, 0), 0.0, b2_staticBody);
        handle->SetNoCollision(true);
        handle->AddBoxFixture(kHandleShapes[i].width, kHandleShapes[i].height, 0.8, 0.7, 1.0);
        m_Handles[i] = std::move(handle);
    }
}

// Defined here because the header only forward-declares Bitmap and PhysicsActor, and unique_ptr
// needs the complete types to delete them.
EditorGizmo::~EditorGizmo() = default;

void EditorGizmo::MoveHandles(const Vector2d& selectionScreenPx) {
    for (size_t i = 0; i < m_Handles.size(); ++i) {
        b2Body* body = m_Handles[i]->GetBody();
        double x = selectionScreenPx.x + kHandleShapes[i].offsetX;
        double y = selectionScreenPx.y + kHandleShapes[i].offsetY;
        body->SetTransform(PixelsToMetres(x, y), body->GetAngle());
        body->SetAwake(true);
    }
}

EditorMode EditorGizmo::HandleAt(const Vector2d& screenPoint) const {
    for (size_t i = 0; i < m_Handles.size(); ++i) {
        if (m_Handles[i]->ContainsPoint(screenPoint)) return kHandleShapes[i].mode;
    }
    return ModeNone;
}

void EditorGizmo::Paint(const Vector2d& selectionScreenPx) const {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(selectionScreenPx.x + kPictureOffsetX,
                                                              selectionScreenPx.y + kPictureOffsetY));
    engine->DrawBitmap(m_Picture.get());
}

void EditorGizmo::BeginDrag(const PhysicsActor& body) {
    m_TargetPx = BodyPositionPx(*body.GetBody());
    m_TargetAngle = body.GetBody()->GetAngle();
}

void EditorGizmo::DragStep(EditorMode mode, PhysicsActor& body, const Vector2d& previousMouseWorld,
                           const Vector2d& mouseWorld, bool fine, bool snap) {
    if (!body.GetBody()) return;
    if (mode == ModeRotate) {
        Rotate(body, previousMouseWorld, mouseWorld, snap);
        return;
    }
    Vector2d move = mouseWorld - previousMouseWorld;
    if (fine) move = move * 0.5;
    if (mode == ModeTranslateX) move.y = 0.0;
    if (mode == ModeTranslateY) move.x = 0.0;
    Translate(mode, body, move, snap);
}

void EditorGizmo::Translate(EditorMode mode, PhysicsActor& body, const Vector2d& move, bool snap) {
    b2Body* b = body.GetBody();
    Vector2d old = BodyPositionPx(*b);
    if (!snap) {
        // Keeps the target level with the body, so switching snap on in mid-drag continues from
        // where the body is.
        m_TargetPx = old + move;
        SetPose(body, m_TargetPx, b->GetAngle());
        return;
    }
    // The target adds up while the body sits on the grid. From x = 100, two moves of 3 px give
    // targets 103 and 106, so the body lands on 100 and then 110; adding to the landed position
    // would hold it at 100.
    m_TargetPx = m_TargetPx + move;
    // Only the axes the handle moves land on the grid; the other keeps its value.
    Vector2d landed = old;
    if (mode != ModeTranslateY) landed.x = SnapToStep(m_TargetPx.x, kGridPx);
    if (mode != ModeTranslateX) landed.y = SnapToStep(m_TargetPx.y, kGridPx);
    SetPose(body, landed, b->GetAngle());
}

void EditorGizmo::Rotate(PhysicsActor& body, const Vector2d& previousMouseWorld, const Vector2d& mouseWorld,
                         bool snap) {
    b2Body* b = body.GetBody();
    Vector2d centre = BodyPositionPx(*b);
    // The object turns with the mouse around its centre.
    double turn = SignedAngle(previousMouseWorld - centre) - SignedAngle(mouseWorld - centre);
    double angle = b->GetAngle() + turn;
    if (snap) {
        // When the mouse crosses the line to the left of the centre, turn jumps by about 2 pi.
        // That is 24 whole steps of 15 degrees, so the snapped pose is not disturbed.
        m_TargetAngle += turn;
        angle = SnapToStep(m_TargetAngle, kAngleStepDegrees * kPi / 180.0);
    } else {
        m_TargetAngle = angle;
    }
    SetPose(body, centre, angle);
}

double EditorGizmo::SignedAngle(const Vector2d& v) {
    double length = v.Length();
    Vector2d unit = length < kShortestVector ? Vector2d(0, 0) : v * (1.0 / length);
    // Rounding can push unit.x just past 1, where acos would return NaN.
    double angle = std::acos(std::clamp(unit.x, -1.0, 1.0));
    return v.y < 0 ? angle : -angle;
}

double EditorGizmo::SnapToStep(double value, double step) {
    // Halves round away from zero: with step 10, 105 gives 110 and -105 gives -110.
    return std::round(value / step) * step;
}
