// Feeds arbitrary bytes to the object file reader as a shared level folder would, checks
// that every record it hands on is safe to build, then saves those records and reads the
// saved text again: the level must come back the same, to the hundredth.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/ObjectFileHandler.h"
#include "game/level/ObjectFileReader.h"
#include "game/level/ObjectFileWriter.h"
#include "game/level/ObjectRecord.h"

namespace {
// One bound for both pixel positions and rotations in degrees.
constexpr double kLargestCoordinate = 1e7;

// Unlike assert, this still stops the process in builds that define NDEBUG, and the fuzzer reports
// the abort as a crash on the current input.
void Require(bool condition) {
    if (!condition) std::abort();
}

void RequireSane(const Vector2d& positionPx, double rotationDegrees) {
    Require(std::isfinite(positionPx.x) && std::fabs(positionPx.x) <= kLargestCoordinate);
    Require(std::isfinite(positionPx.y) && std::fabs(positionPx.y) <= kLargestCoordinate);
    Require(std::isfinite(rotationDegrees) && std::fabs(rotationDegrees) <= kLargestCoordinate);
}

/// Keeps what each created object would save, the way the level's objects fix their prefixes.
class SavingLevel : public ObjectFileHandler {
public:
    void AddBarrel(double rotation, int kind, const Vector2d& position) override {
        // Kinds from 3 up are saved as 1, so kind 7 gives "<Barrel id=[1". The second read then
        // delivers kind 1, which maps to itself, and the prefixes agree.
        Keep("<Barrel id=[" + std::to_string(kind >= 3 ? 1 : kind), position, rotation);
    }
    void AddCrate(double rotation, int kind, const Vector2d& position) override {
        Keep("<Crate id=[" + std::to_string(kind), position, rotation);
    }
    void AddCustomProp(const String& texture, const Vector2d& position, double rotation) override {
        Keep("<Custom id=[" + texture.ToNarrow(), position, rotation);
    }
    void AddFadingBitmap(const String& texture, const Vector2d& position, double rotation) override {
        Keep("<HiddenBitmap id=[" + texture.ToNarrow(), position, rotation);
    }
    void AddMedkit(double angleRadians, const Vector2d& position) override {
        // The angle is checked here because it goes no further: the record stores rotation 0, so
        // Keep would not see a bad value.
        Require(std::isfinite(angleRadians));
        Keep("<Medkit id=[0", position, 0.0);
    }
    void SpawnMarker(int id, const Vector2d& position) override {
        Keep("<Dummy id=[" + std::to_string(id), position, 0.0);
    }
    void EnableOverCharge() override { overCharge = true; }

    std::vector<ObjectRecord> records;
    bool overCharge = false;

private:
    // Every record passes through here, so the sanity check covers the second read of the saved
    // text as well as the first read of the raw input.
    void Keep(const std::string& prefix, const Vector2d& position, double rotation) {
        RequireSane(position, rotation);
        records.push_back({String(prefix.c_str()), position, rotation});
    }
};

bool SameToTheHundredth(double a, double b) {
    // Rounding to two decimals moves a value by at most 0.005, as 3.14159 saved as 3.14 moves by
    // 0.00159. The extra 1e-6 absorbs floating-point error for values that lie right on that edge.
    return std::fabs(a - b) <= 0.005 + 1e-6;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SavingLevel level;
    ObjectFileReader(level, [](const String&) {
    }).ReadText(std::string_view(reinterpret_cast<const char*>(data), size));

    std::string saved = ObjectFileWriter::Compose(level.overCharge, level.records);
    // Needs a handler of its own: records are only ever appended, and the first list is what the
    // second is compared with.
    SavingLevel again;
    ObjectFileReader(again, [](const String&) {}).ReadText(saved);
    Require(again.overCharge == level.overCharge);
    // Must come before the loop, which indexes both lists by the first one's size. Records are
    // compared by position, so a changed order fails too unless the swapped records agree within
    // the tolerance.
    Require(again.records.size() == level.records.size());
    for (size_t i = 0; i < level.records.size(); ++i) {
        Require(again.records[i].prefix == level.records[i].prefix);
        Require(SameToTheHundredth(again.records[i].positionPx.x, level.records[i].positionPx.x));
        Require(SameToTheHundredth(again.records[i].positionPx.y, level.records[i].positionPx.y));
        Require(SameToTheHundredth(again.records[i].rotationDegrees, level.records[i].rotationDegrees));
    }
    return 0;
}
