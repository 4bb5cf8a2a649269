#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/String.h"

class ObjectFileHandler;

/// Reads a level's object file "levelData.txt" line by line and hands every record to a
/// handler, logging each object to the console as it goes. Level folders come from other
/// players: malformed lines are logged and skipped, never trusted.
class ObjectFileReader {
public:
    using LogSink = std::function<void(const String&)>;

    /// Logs to the engine's console.
    explicit ObjectFileReader(ObjectFileHandler& handler);
    ObjectFileReader(ObjectFileHandler& handler, LogSink log);

    /// Reads "Levels/" + levelName + "/levelData.txt". False when it cannot be read or the
    /// name leaves the Levels folder: the level then has no objects.
    bool ReadLevel(const String& levelName);
    /// Reads the object file at `path`; false when it cannot be read.
    bool ReadFile(const std::string& path);
    /// Reads object file text that is already in memory (no header log line).
    void ReadText(std::string_view text);

private:
    enum class Kind { Barrel, Crate, Saw, Custom, HiddenBitmap, Dummy, Medkit, OverCharge };
    /// How a kind is found in a record, where its values start and how the log names it.
    struct KindName {
        Kind kind;
        const char* token;
        size_t skipLength;
        const char* logName;
    };
    /// The four bracketed texts of a record.
    struct Fields {
        std::string_view id, x, y, rotation;
    };

    void ReadLine(std::string_view line);
    static bool IsBlank(std::string_view line);
    static std::string_view BodyOf(std::string_view line);
    /// The kind the record names, or null.
    static const KindName* KindOf(std::string_view body);
    static bool ExtractFields(std::string_view rest, Fields& fields);
    static bool ExtractBracketed(std::string_view& text, std::string_view opening, std::string_view& value);
    void HandRecord(Kind kind, const Fields& fields);
    static bool UsesRotation(Kind kind);
    static bool ReadCoordinate(std::string_view text, double& value);
    void LogSkipped(const char* reason);

    ObjectFileHandler& m_Handler;
    LogSink m_Log;
};
