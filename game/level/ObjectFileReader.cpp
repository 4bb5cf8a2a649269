/*
 * Turns the text of a level's object file into calls on an ObjectFileHandler. The text is cut into
 * lines; a line is reduced to its record body, matched to a kind and split into four bracketed
 * values, which HandRecord converts before it makes the handler call. A record that fails a step
 * is logged and dropped, and reading goes on with the next line. The pieces are string views into
 * the caller's text, so that text has to stay alive and unchanged until ReadText returns.
 */
#include "game/level/ObjectFileReader.h"

#include <cmath>
#include <utility>

#include "engine/GameEngine.h"
#include "engine/Vector2d.h"
#include "game/level/LevelFolder.h"
#include "game/level/NumberText.h"
#include "game/level/ObjectFileHandler.h"
#include "game/level/TextFile.h"

namespace {
// Beyond this a position or angle is no level's: the physics works in single precision and
// would turn it into infinities.
constexpr double kLargestCoordinate = 1e7;
// The marker that spawns a saw in play.
constexpr int kSawMarkerId = 9;

String Narrow(std::string_view text) {
    return String(std::string(text).c_str());
}
}  // namespace

// The singleton is fetched inside the lambda, at each log call, not at construction.
ObjectFileReader::ObjectFileReader(ObjectFileHandler& handler)
    : ObjectFileReader(handler, [](const String& text) { GameEngine::GetSingleton()->Print(text); }) {}

// `handler` is kept as a reference and must outlive the reader; `log` must hold a callable, since
// calling an empty std::function throws.
ObjectFileReader::ObjectFileReader(ObjectFileHandler& handler, LogSink log)
    : m_Handler(handler), m_Log(std::move(log)) {}

bool ObjectFileReader::ReadLevel(const String& levelName) {
    if (!LevelFolder::IsSafeName(levelName)) {
        m_Log("LOADING OBJECTS:\n\n");
        m_Log(String("      |-  ") + levelName + " is not a level folder, the level has no objects\n");
        return false;
    }
    // ReadFile logs the header itself, so the branch above writes it only for a refused name.
    return ReadFile(LevelFolder(levelName).SystemPath("levelData.txt"));
}

bool ObjectFileReader::ReadFile(const std::string& path) {
    m_Log("LOADING OBJECTS:\n\n");
    std::string text;
    if (!TextFile::ReadAll(path, text)) {
        m_Log(String("      |-  cannot read ") + path.c_str() + ", the level has no objects\n");
        return false;
    }
    ReadText(text);
    return true;
}

void ObjectFileReader::ReadText(std::string_view text) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        ReadLine(line);
        // Needed for a last line without a line break: npos + 1 wraps to 0, so remove_prefix would
        // drop nothing and the loop would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// The range from tab to carriage return matters for Windows line breaks: the '\r' left on an
// otherwise empty line still counts as blank.
bool ObjectFileReader::IsBlank(std::string_view line) {
    for (char c : line) {
        if (c != ' ' && (c < '\t' || c > '\r')) return false;
    }
    return true;
}

// A missing '<' or "/>" is tolerated by keeping that end of the line, so "<OverCharge>" becomes
// "OverCharge>" and still matches its token.
std::string_view ObjectFileReader::BodyOf(std::string_view line) {
    size_t open = line.find('<');
    std::string_view body = open == std::string_view::npos ? line : line.substr(open + 1);
    size_t close = body.find("/>");
    return close == std::string_view::npos ? body : body.substr(0, close);
}

const ObjectFileReader::KindName* ObjectFileReader::KindOf(std::string_view body) {
    // Tested in this order, every name found overriding the earlier ones: "Custom" beats a
    // "Crate" in the texture name and "OverCharge" beats everything.
    static const KindName kNamesInOrder[] = {
        {Kind::Barrel, "Barrel", 6, "Barrel"},
        {Kind::Crate, "Crate", 6, "Crate"},
        {Kind::Saw, "Saw", 3, "Saw"},
        {Kind::Custom, "Custom", 6, "Custom object"},
        {Kind::HiddenBitmap, "HiddenBitmap", 6, "Hidden bitmap"},
        {Kind::Dummy, "Dummy", 6, "Dummy"},
        {Kind::Medkit, "Medkit", 6, "Medkit"},
        {Kind::OverCharge, "OverCharge", 6, "OverCharge"},
    };
    const KindName* found = nullptr;
    for (const KindName& candidate : kNamesInOrder) {
        if (body.find(candidate.token) != std::string_view::npos) found = &candidate;
    }
    return found;
}

void ObjectFileReader::ReadLine(std::string_view line) {
    // A "//" anywhere drops the whole line, not just what follows it.
    if (IsBlank(line) || line.find("//") != std::string_view::npos) return;
    std::string_view body = BodyOf(line);
    const KindName* name = KindOf(body);
    if (name == nullptr) {
        m_Log("      |-  skipped a line that names no object\n");
        return;
    }
    Kind kind = name->kind;
    m_Log(String("      |-  ") + name->logName);
    if (kind == Kind::OverCharge) {
        m_Log("\n");
        m_Handler.EnableOverCharge();
        return;
    }
    // The skip need not cover the whole word: 6 leaves "Bitmap id=[..." of a HiddenBitmap record,
    // and ExtractBracketed searches ahead to "id=[" anyway.
    size_t skip = name->skipLength;
    std::string_view rest = skip < body.size() ? body.substr(skip) : std::string_view();
    Fields fields;
    if (!ExtractFields(rest, fields)) {
        m_Log(" skipped: an id, x, y or rot value is missing\n");
        return;
    }
    std::string values = " id= ";
    values.append(fields.id).append(", ").append(fields.x).append(", ").append(fields.y);
    values.append(", rotation: ").append(fields.rotation).append("\n");
    m_Log(String(values.c_str()));
    HandRecord(kind, fields);
}

// Finds `opening`, takes what lies before the next ']' and moves `text` past that bracket. On
// "id=[3] x=[40]" with "id=[" the value is "3" and " x=[40]" remains. On failure both arguments
// stay as they were; an empty value such as "id=[]" counts as found.
bool ObjectFileReader::ExtractBracketed(std::string_view& text, std::string_view opening,
                                        std::string_view& value) {
    size_t open = text.find(opening);
    if (open == std::string_view::npos) return false;
    size_t start = open + opening.size();
    size_t close = text.find(']', start);
    if (close == std::string_view::npos) return false;
    value = text.substr(start, close - start);
    text.remove_prefix(close + 1);
    return true;
}

// Each call continues where the previous one stopped, so the fields must come in the order id, x,
// y, rot; other text between them is ignored.
bool ObjectFileReader::ExtractFields(std::string_view rest, Fields& fields) {
    return ExtractBracketed(rest, "id=[", fields.id) && ExtractBracketed(rest, "x=[", fields.x) &&
           ExtractBracketed(rest, "y=[", fields.y) && ExtractBracketed(rest, "rot=[", fields.rotation);
}

// The limit itself is accepted, on both sides of zero. `value` is already overwritten when the
// range check fails, so use it only after a true result.
bool ObjectFileReader::ReadCoordinate(std::string_view text, double& value) {
    return NumberText::ParseDouble(text, value) && std::fabs(value) <= kLargestCoordinate;
}

bool ObjectFileReader::UsesRotation(Kind kind) {
    return kind == Kind::Barrel || kind == Kind::Crate || kind == Kind::Custom || kind == Kind::HiddenBitmap;
}

void ObjectFileReader::HandRecord(Kind kind, const Fields& fields) {
    Vector2d position;
    double rotation = 0.0;
    if (!ReadCoordinate(fields.x, position.x) || !ReadCoordinate(fields.y, position.y)) {
        LogSkipped("the position is not a number");
        return;
    }
    // Medkits and markers ignore their rot field, so it need not hold a number.
    if (UsesRotation(kind) && !ReadCoordinate(fields.rotation, rotation)) {
        LogSkipped("the rotation is not a number");
        return;
    }
    if (kind == Kind::Custom || kind == Kind::HiddenBitmap) {
        // String stops at a zero byte, which would name a different texture.
        if (fields.id.find('\0') != std::string_view::npos) {
            LogSkipped("the texture name holds a zero byte");
            return;
        }
        String textureName = Narrow(fields.id);
        if (kind == Kind::Custom) m_Handler.AddCustomProp(textureName, position, rotation);
        if (kind == Kind::HiddenBitmap) m_Handler.AddFadingBitmap(textureName, position, rotation);
        return;
    }
    // Handled before the id is parsed, so a saw's id may be any text, though all four bracketed
    // fields still have to be present.
    if (kind == Kind::Saw) {
        m_Handler.SpawnMarker(kSawMarkerId, position);
        return;
    }
    int id = 0;
    if (!NumberText::ParseInt(fields.id, id)) {
        LogSkipped("the id is not a number");
        return;
    }
    switch (kind) {
        case Kind::Barrel:
            m_Handler.AddBarrel(rotation, id, position);
            break;
        case Kind::Crate:
            m_Handler.AddCrate(rotation, id, position);
            break;
        case Kind::Medkit:
            // The id is read as an integer, so the angle is in whole radians: "2" and "2.9" both
            // give 2.0.
            m_Handler.AddMedkit(static_cast<double>(id), position);
            break;
        case Kind::Dummy:
            m_Handler.SpawnMarker(id, position);
            break;
        // The remaining kinds have returned by now: OverCharge in ReadLine, the others further up.
        default:
            break;
    }
}

// The record's values and their line break are already logged at this point, so the reason gets a
// line of its own beneath them.
void ObjectFileReader::LogSkipped(const char* reason) {
    m_Log(String("      |  |-  skipped: ") + reason + "\n");
}
