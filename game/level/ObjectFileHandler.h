#pragma once
#include "engine/String.h"
#include "engine/Vector2d.h"

/// What the object file reader hands each record to. The level implements it to create its
/// objects, and the editor places new objects through the same calls. Positions are in
/// pixels; rotations in degrees unless a name says radians.
class ObjectFileHandler {
public:
    virtual ~ObjectFileHandler() = default;

    /// A "<Barrel" record; the kind is handed on as written (the barrel maps 3 and up itself).
    virtual void AddBarrel(double rotationDegrees, int barrelKind, const Vector2d& positionPx) = 0;
    /// A "<Crate" record.
    virtual void AddCrate(double rotationDegrees, int crateKind, const Vector2d& positionPx) = 0;
    /// A "<Custom" record: its texture is textureName + ".png" in the level folder.
    virtual void AddCustomProp(const String& textureName, const Vector2d& positionPx,
                               double rotationDegrees) = 0;
    /// A "<HiddenBitmap" record: a fading overlay in play, a placeholder prop in the editor.
    virtual void AddFadingBitmap(const String& textureName, const Vector2d& positionPx,
                                 double rotationDegrees) = 0;
    /// A "<Medkit" record: its id is the starting angle; its rot field is not used.
    virtual void AddMedkit(double angleRadians, const Vector2d& positionPx) = 0;
    /// A "<Dummy" record (marker ids 0-9; other ids create nothing in play). A "<Saw" record
    /// arrives here too, as marker 9, so it becomes a saw in play and a saw marker in the editor.
    virtual void SpawnMarker(int markerId, const Vector2d& positionPx) = 0;
    /// The "<OverCharge>" line: the level's OverCharge flag and its overcharge sound.
    virtual void EnableOverCharge() = 0;
};
