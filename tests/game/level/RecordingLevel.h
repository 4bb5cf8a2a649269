#pragma once
#include <string>
#include <vector>

#include "game/level/ObjectFileHandler.h"
#include "game/level/ObjectRecord.h"

/// Stands in for the level: writes down every handler call as a line of text and keeps the
/// record each created object would save, with the prefixes the object classes fix
/// (a barrel of kind 3 or more becomes blue, kind 1; medkits always save id 0).
class RecordingLevel : public ObjectFileHandler {
public:
    void AddBarrel(double rotationDegrees, int barrelKind, const Vector2d& positionPx) override;
    void AddCrate(double rotationDegrees, int crateKind, const Vector2d& positionPx) override;
    void AddCustomProp(const String& textureName, const Vector2d& positionPx,
                       double rotationDegrees) override;
    void AddFadingBitmap(const String& textureName, const Vector2d& positionPx,
                         double rotationDegrees) override;
    void AddMedkit(double angleRadians, const Vector2d& positionPx) override;
    void SpawnMarker(int markerId, const Vector2d& positionPx) override;
    void EnableOverCharge() override;

    /// The calls, one per line: "Barrel 7 (512.25, 90) -45".
    std::string calls;
    std::vector<ObjectRecord> records;
    bool overCharge = false;
    /// Every log line of the reader, concatenated.
    std::string log;

private:
    void Note(const std::string& call);
    void Keep(const std::string& prefix, const Vector2d& positionPx, double rotationDegrees);
};
