#pragma once
#include <string>
#include <vector>

#include "engine/String.h"
#include "game/level/ObjectRecord.h"

/// Writes a level's object file "levelData.txt" from the objects' records and reports the
/// outcome in a warning box, as the editor's save expects.
class ObjectFileWriter {
public:
    /// Replaces "Levels/" + levelName + "/levelData.txt" with the records in order, shows
    /// "FILE SAVE SUCCESSFUL!" or the failure box, and returns whether it was written. The
    /// old file stays whole when the save fails.
    static bool Save(const String& levelName, bool overCharge, const std::vector<ObjectRecord>& records);
    /// The file's text: the comment line, "<OverCharge>" when set, one line per record.
    static std::string Compose(bool overCharge, const std::vector<ObjectRecord>& records);
    /// One record line without its line break: prefix + "] x=[" + x + "] y=[" + y + "] rot=[" + r + "] />".
    static std::string RecordLine(const ObjectRecord& record);
};
