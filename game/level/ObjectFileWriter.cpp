/*
 * Builds the text of a level's object file in the form ObjectFileReader reads back, and replaces
 * the file with it. Save has Compose join all lines in memory first, then reports the outcome both
 * on screen and through its result.
 */
#include "game/level/ObjectFileWriter.h"

#include "engine/GameEngine.h"
#include "game/level/LevelFolder.h"
#include "game/level/TextFile.h"

namespace {
constexpr const char* kCommentLine = "//OBJECT TYPE, PARAMETER, X and Y COORDINATE, ROTATION (degree)";
constexpr const char* kOverChargeLine = "<OverCharge>";
constexpr const char* kLineBreak = "\n";

std::string TwoDecimals(double value) {
    return String(value).ToNarrow();
}
}  // namespace

// `prefix` has to stop right after the id value, as in "<Crate id=[2", because the closing bracket
// is added here. Keep the order id, x, y, rot: the reader only searches forward.
std::string ObjectFileWriter::RecordLine(const ObjectRecord& record) {
    return record.prefix.ToNarrow() + "] x=[" + TwoDecimals(record.positionPx.x) + "] y=[" +
           TwoDecimals(record.positionPx.y) + "] rot=[" + TwoDecimals(record.rotationDegrees) + "] />";
}

std::string ObjectFileWriter::Compose(bool overCharge, const std::vector<ObjectRecord>& records) {
    // The leading "//" makes the reader skip this heading; without records and overcharge it is
    // the whole file.
    std::string text = std::string(kCommentLine) + kLineBreak;
    if (overCharge) text += std::string(kOverChargeLine) + kLineBreak;
    for (const ObjectRecord& record : records) text += RecordLine(record) + kLineBreak;
    return text;
}

bool ObjectFileWriter::Save(const String& levelName, bool overCharge,
                            const std::vector<ObjectRecord>& records) {
    LevelFolder folder(levelName);
    // The && leaves the disk untouched for an unsafe name, as neither the path nor the text is
    // then built.
    bool saved = LevelFolder::IsSafeName(levelName) &&
                 TextFile::Replace(folder.SystemPath("levelData.txt"), Compose(overCharge, records));
    GameEngine* engine = GameEngine::GetSingleton();
    if (saved) {
        engine->ShowWarning(String("FILE SAVE SUCCESSFUL!"));
    } else {
        engine->ShowWarning(
            String("Failed to save level! Make sure that /Levels/yourlevel/levelDate.txt exists!"));
    }
    return saved;
}
