/*
 * Turns handler calls into lines of text in calls and, except for OverCharge, into entries in
 * records. Each object method calls Note and then Keep, so both lists follow the order of the
 * calls. The text shows the arguments as received, while the records hold what would be saved,
 * which differs for some barrels and for medkits.
 */
#include "RecordingLevel.h"

#include <cstdio>

namespace {
std::string Number(double value) {
    char text[64];
    // %g drops trailing zeros and keeps six significant digits: 90.0 prints as 90, but 1234567 as
    // 1.23457e+06. Compare records where more precision matters.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string At(const Vector2d& p) {
    return " (" + Number(p.x) + ", " + Number(p.y) + ")";
}
}  // namespace

void RecordingLevel::Note(const std::string& call) {
    calls += call + "\n";
}

void RecordingLevel::Keep(const std::string& prefix, const Vector2d& positionPx, double rotationDegrees) {
    records.push_back({String(prefix.c_str()), positionPx, rotationDegrees});
}

void RecordingLevel::AddBarrel(double rotationDegrees, int barrelKind, const Vector2d& positionPx) {
    Note("Barrel " + std::to_string(barrelKind) + At(positionPx) + " " + Number(rotationDegrees));
    // Kind 7 is noted as "Barrel 7" but kept with id 1. Kinds below 3 pass through unchanged.
    int kind = barrelKind >= 3 ? 1 : barrelKind;
    Keep("<Barrel id=[" + std::to_string(kind), positionPx, rotationDegrees);
}

void RecordingLevel::AddCrate(double rotationDegrees, int crateKind, const Vector2d& positionPx) {
    Note("Crate " + std::to_string(crateKind) + At(positionPx) + " " + Number(rotationDegrees));
    Keep("<Crate id=[" + std::to_string(crateKind), positionPx, rotationDegrees);
}

void RecordingLevel::AddCustomProp(const String& textureName, const Vector2d& positionPx,
                                   double rotationDegrees) {
    Note("Custom " + textureName.ToNarrow() + At(positionPx) + " " + Number(rotationDegrees));
    Keep("<Custom id=[" + textureName.ToNarrow(), positionPx, rotationDegrees);
}

void RecordingLevel::AddFadingBitmap(const String& textureName, const Vector2d& positionPx,
                                     double rotationDegrees) {
    Note("HiddenBitmap " + textureName.ToNarrow() + At(positionPx) + " " + Number(rotationDegrees));
    Keep("<HiddenBitmap id=[" + textureName.ToNarrow(), positionPx, rotationDegrees);
}

void RecordingLevel::AddMedkit(double angleRadians, const Vector2d& positionPx) {
    Note("Medkit " + Number(angleRadians) + At(positionPx));
    // The call brings radians while a record holds degrees, so an angle of 2 is kept as about
    // 114.59.
    Keep("<Medkit id=[0", positionPx, angleRadians * 180.0 / 3.14159265358979323846);
}

void RecordingLevel::SpawnMarker(int markerId, const Vector2d& positionPx) {
    Note("Marker " + std::to_string(markerId) + At(positionPx));
    // SpawnMarker receives no rotation, so the record gets 0.
    Keep("<Dummy id=[" + std::to_string(markerId), positionPx, 0.0);
}

void RecordingLevel::EnableOverCharge() {
    Note("OverCharge");
    overCharge = true;
}
