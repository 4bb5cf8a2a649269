/*
 * Turns the text of a recorded run into a ReplayFile, line by line, and gives up at the first line
 * that breaks the format. ReadFile loads the bytes and passes them to Parse, which runs a Parser
 * over them; ParseLine picks a handler by the line's first word, and the handlers fill one shared
 * ReplayFile. They also share a little state: whether seed, flags and end were seen, how many tick
 * lines the open pass still owes, the ticks counted so far and the last cursor. That state
 * enforces the order of records.
 */
#include "engine/replay/ReplayReader.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <vector>

namespace {
constexpr std::string_view kHeaderWord = "korvel-replay";
// Counts `file` and `nofile` records together, which also bounds the search for duplicates that
// AddStoredFile makes for each new path.
constexpr std::size_t kMaxFileRecords = 4096;
// Measured on the decoded name, so a space written as %20 counts as one byte.
constexpr std::size_t kMaxLevelNameBytes = 255;

// hasValue fixes the exact token count of an event line: `e wheel -120` has three tokens, `e
// paint` has two.
struct EventName {
    std::string_view name;
    PlatformEventType type;
    bool hasValue;
};
constexpr EventName kEventNames[] = {
    {"quit", PlatformEventType::Quit, true},
    {"close", PlatformEventType::Close, false},
    {"activate", PlatformEventType::Activate, false},
    {"deactivate", PlatformEventType::Deactivate, false},
    {"sizemove-begin", PlatformEventType::EnterSizeMove, false},
    {"sizemove-end", PlatformEventType::ExitSizeMove, false},
    {"paint", PlatformEventType::Paint, false},
    {"char", PlatformEventType::Character, true},
    {"wheel", PlatformEventType::Wheel, true},
};

// Each space ends a token, so a doubled or trailing space yields an empty token, which later
// checks refuse. An empty line yields one empty token, so ParseLine can read tokens[0] without a
// size check. The tokens are views into the line's text and own nothing.
std::vector<std::string_view> SplitTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    // With `<=`, a line that ends in a space still gets its last, empty token; the loop stops once
    // start is size() + 1.
    while (start <= line.size()) {
        std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos) space = line.size();
        tokens.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return tokens;
}

// Succeeds only when the whole text is one number that fits the type: `12x`, an empty text and an
// overflow all fail. A minus sign passes for signed types only, so wheel deltas may be negative
// while key numbers may not.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value, int base = 10) {
    if (text.empty() || text.front() == '+') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// Accepts lowercase digits only: `6d` gives 6 * 16 + 13 = 109, while `6D` is refused.
bool ParseHexByte(char high, char low, char& byte) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    int h = digit(high), l = digit(low);
    if (h < 0 || l < 0) return false;
    byte = static_cast<char>(h * 16 + l);
    return true;
}

/// Walks the lines of one replay text, filling the replay and stopping at the first fault.
class Parser {
public:
    // Keeps a view of the text and references to the name and the replay, so all three must
    // outlive the parser. What goes into the replay is copied out of the text.
    Parser(std::string_view text, const std::string& name, ReplayFile& replay)
        : m_Text(text), m_Name(name), m_Replay(replay) {}

    bool Run(std::string& error) {
        bool ok = ParseAll();
        if (!ok) error = m_Error;
        return ok;
    }

private:
    // Records the message and returns false, so a handler can write `return Fail(...)`. The line
    // number is that of the line read last, and is left out while it is 0.
    bool Fail(const std::string& what) {
        m_Error = m_Name + (m_LineNumber > 0 ? " line " + std::to_string(m_LineNumber) : std::string()) +
                  ": " + what;
        return false;
    }

    /// The next line without its line feed; false at the end of the text.
    bool NextLine(std::string_view& line) {
        if (m_Position >= m_Text.size()) return false;
        std::size_t feed = m_Text.find('\n', m_Position);
        if (feed == std::string_view::npos) {
            // The writer ends every line; a last line without one was cut off.
            m_Position = m_Text.size();
            // This path still returns true, so that callers can tell a cut-off line from the end
            // of the text; they must test m_Unterminated before using the line.
            ++m_LineNumber;
            m_Unterminated = true;
            line = m_Text.substr(m_Position);
            return true;
        }
        line = m_Text.substr(m_Position, feed - m_Position);
        m_Position = feed + 1;
        ++m_LineNumber;
        return true;
    }

    // The header is checked before any record, so a text of another kind or version is reported as
    // such and not as an unknown record.
    bool ParseAll() {
        std::string_view line;
        if (!NextLine(line) || m_Unterminated) return Fail("not a Korvel replay (empty or cut off)");
        std::vector<std::string_view> header = SplitTokens(line);
        if (header.size() != 2 || header[0] != kHeaderWord)
            return Fail("not a Korvel replay (no korvel-replay header)");
        int version = 0;
        if (!ParseNumber(header[1], version)) return Fail("not a Korvel replay (unreadable format version)");
        if (version != ReplayFile::kFormatVersion)
            return Fail("replay format version " + std::string(header[1]) + "; this game plays version " +
                        std::to_string(ReplayFile::kFormatVersion));
        while (NextLine(line)) {
            if (m_Unterminated) return Fail("the last line is cut off (the file is truncated)");
            if (m_Ended) return Fail("text after the end line");
            if (!ParseLine(line)) return false;
        }
        // The fault here belongs to the text as a whole, so the message carries no line number.
        m_LineNumber = 0;
        if (!m_Ended) return Fail("the replay ends without its end line (the file is truncated)");
        return true;
    }

    bool ParseLine(std::string_view line) {
        std::vector<std::string_view> tokens = SplitTokens(line);
        std::string_view word = tokens[0];
        // While a pass still owes tick lines, only `t` may follow, or `h`, whose hash is taken as
        // the next tick begins and so can fall between two ticks. This also stops `end`, a new
        // pass or an audio read from arriving before the promised ticks.
        if (m_TicksLeftInPass > 0 && word != "t" && word != "h") return Fail("a tick line (t) expected");
        if (word == "seed") return ParseSeed(tokens);
        if (word == "level") return ParseStartLevel(tokens);
        if (word == "file") return ParseStoredFile(tokens);
        if (word == "nofile") return ParseMissingFile(tokens);
        if (word == "flags") return ParseFlags(tokens);
        if (word == "start") return ParseStartRead(tokens);
        if (word == "e") return ParseEvent(tokens);
        if (word == "p") return ParsePass(tokens);
        if (word == "t") return ParseTick(tokens);
        if (word == "a") return ParseAudioRead(tokens);
        if (word == "h") return ParseCheckpoint(tokens);
        if (word == "end") return ParseEnd(tokens);
        // The echoed word is cut to 32 characters, so a long line of foreign text cannot flood the
        // message.
        return Fail("unknown record '" + std::string(word.substr(0, 32)) + "'");
    }

    // Events and passes both go into `passes`, so an empty list means the loop has not begun.
    bool RequirePrologue(std::string_view word) {
        if (!m_Replay.passes.empty()) return Fail(std::string(word) + " after the loop's first record");
        return true;
    }

    // Events, passes and the end call this, so no replay is accepted without a seed and flags.
    bool RequireLoop(std::string_view word) {
        if (!m_HasSeed || !m_HasFlags) return Fail(std::string(word) + " before the seed and flags");
        return true;
    }

    bool ParseSeed(const std::vector<std::string_view>& tokens) {
        if (!RequirePrologue("seed")) return false;
        if (m_HasSeed) return Fail("a second seed");
        if (tokens.size() != 2 || !ParseNumber(tokens[1], m_Replay.seed))
            return Fail("seed needs one number");
        m_HasSeed = true;
        return true;
    }

    // A non-empty startLevel serves as the "already seen" mark, which works because an empty name
    // is refused below.
    bool ParseStartLevel(const std::vector<std::string_view>& tokens) {
        if (!RequirePrologue("level")) return false;
        if (!m_Replay.startLevel.empty()) return Fail("a second start level");
        if (tokens.size() != 2) return Fail("level needs one folder name");
        std::string name;
        if (!DecodePath(tokens[1], name) || name.empty() || name.size() > kMaxLevelNameBytes)
            return Fail("a start level name that is broken or too long");
        m_Replay.startLevel = std::move(name);
        return true;
    }

    bool ParseStoredFile(const std::vector<std::string_view>& tokens) {
        if (!RequirePrologue("file")) return false;
        std::size_t size = 0;
        if (tokens.size() != 3 || !ParseNumber(tokens[2], size))
            return Fail("file needs a path and a byte count");
        // Checked before the size is doubled or used to allocate, so a huge byte count can neither
        // overflow `size * 2` nor reserve much memory.
        if (size > ReplayReader::kMaxStoredFileBytes) return Fail("a stored file larger than 1 MiB");
        // Adding the record before reading the next line makes a path error name the `file` line;
        // errors in the bytes name the hex line.
        if (!AddStoredFile(tokens[1])) return false;
        std::string_view hex;
        // The bytes take up a line of their own even when the count is 0, so an empty file still
        // needs its empty line.
        if (!NextLine(hex) || m_Unterminated)
            return Fail("the file's bytes are missing (the file is truncated)");
        // A count of 16 needs exactly 32 digits. The loop below relies on this when it indexes
        // hex[2 * i + 1].
        if (hex.size() != size * 2) return Fail("the file's bytes do not match its byte count");
        std::string& content = m_Replay.files.back().content;
        content.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            if (!ParseHexByte(hex[2 * i], hex[2 * i + 1], content[i]))
                return Fail("a byte that is not lowercase hex");
        // AddStoredFile creates records as not present; this is set once all bytes are decoded,
        // and `nofile` records keep the false.
        m_Replay.files.back().present = true;
        return true;
    }

    bool ParseMissingFile(const std::vector<std::string_view>& tokens) {
        if (!RequirePrologue("nofile")) return false;
        if (tokens.size() != 2) return Fail("nofile needs a path");
        return AddStoredFile(tokens[1]);
    }

    // Shared by `file` and `nofile`, so one path cannot be recorded both as existing and as
    // missing. On success the new record is the last in `files`, where ParseStoredFile then puts
    // the content.
    bool AddStoredFile(std::string_view encodedPath) {
        if (m_Replay.files.size() >= kMaxFileRecords) return Fail("too many stored files");
        std::string path;
        if (!DecodePath(encodedPath, path)) return Fail("a stored file's path with a broken %-escape");
        // Checked on the decoded path, so an escaped `%2e%2e` is judged as the `..` it stands for.
        if (!IsSafeRelativePath(path)) return Fail("a stored file outside the runtime folder");
        for (const ReplayStoredFile& file : m_Replay.files)
            if (file.path == path) return Fail("the same stored file twice");
        m_Replay.files.push_back({std::move(path), false, {}});
        return true;
    }

    /// Paths escape spaces, '%' and control bytes as %XX (two lowercase hex digits).
    static bool DecodePath(std::string_view encoded, std::string& path) {
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            if (encoded[i] != '%') {
                path += encoded[i];
                continue;
            }
            char byte = 0;
            // Both digits must exist before they are read: in `a%2` the escape starts at index 1,
            // and 1 + 2 >= 3 refuses it.
            if (i + 2 >= encoded.size() || !ParseHexByte(encoded[i + 1], encoded[i + 2], byte)) return false;
            path += byte;
            i += 2;
        }
        return true;
    }

    /// Playback writes stored files into its scratch folder: a path must stay inside it.
    static bool IsSafeRelativePath(const std::string& path) {
        if (path.empty() || path.front() == '/' || path.back() == '/') return false;
        // An empty part means a doubled slash, as in `a//b`; `.` and `..` are refused wherever
        // they stand in the path.
        for (std::string_view part : SplitOn(path, '/'))
            if (part.empty() || part == "." || part == "..") return false;
        for (char c : path)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
        return true;
    }

    // Gives at least one part, also for an empty text; the parts are views, so the text must
    // outlive them.
    static std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        while (true) {
            std::size_t at = text.find(separator, start);
            if (at == std::string_view::npos) {
                parts.push_back(text.substr(start));
                return parts;
            }
            parts.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }

    bool ParseFlags(const std::vector<std::string_view>& tokens) {
        if (!RequirePrologue("flags")) return false;
        if (m_HasFlags) return Fail("a second flags line");
        // The order of these pointers is the order of the values on the line: `flags 0 0 1` sets
        // only azertyLayout.
        bool* flags[3] = {&m_Replay.musicMuted, &m_Replay.soundEffectsMuted, &m_Replay.azertyLayout};
        if (tokens.size() != 4) return Fail("flags needs three values");
        for (int i = 0; i < 3; ++i) {
            if (tokens[i + 1] != "0" && tokens[i + 1] != "1") return Fail("a flag that is not 0 or 1");
            *flags[i] = tokens[i + 1] == "1";
        }
        m_HasFlags = true;
        return true;
    }

    // Takes key changes only; a cursor token fails in ParseKeyChange. A bare `start` is valid and
    // adds a read in which no key changed.
    bool ParseStartRead(const std::vector<std::string_view>& tokens) {
        if (!RequirePrologue("start")) return false;
        ReplayTick read;
        for (std::size_t i = 1; i < tokens.size(); ++i)
            if (!ParseKeyChange(tokens[i], read)) return false;
        m_Replay.startReads.push_back(std::move(read));
        return true;
    }

    bool ParseKeyChange(std::string_view token, ReplayTick& tick) {
        std::size_t equals = token.find('=');
        unsigned key = 0, value = 0;
        // The values are read as unsigned and compared with 255 before they are narrowed;
        // otherwise 256 would turn into key 0.
        if (equals == std::string_view::npos || !ParseNumber(token.substr(0, equals), key) ||
            !ParseNumber(token.substr(equals + 1), value) || key > 255 || value > 255)
            return Fail("a key change that is not KEY=VALUE (0-255)");
        // Keys must rise strictly, so the same key twice in one read is refused as well.
        if (!tick.keyChanges.empty() && key <= tick.keyChanges.back().key)
            return Fail("key changes out of order");
        tick.keyChanges.push_back({static_cast<uint8_t>(key), static_cast<uint8_t>(value)});
        return true;
    }

    // Each event becomes a pass of its own with isEvent set, which keeps events and tick passes in
    // one list in recorded order.
    bool ParseEvent(const std::vector<std::string_view>& tokens) {
        if (!RequireLoop("an event")) return false;
        if (tokens.size() < 2) return Fail("an event without a name");
        for (const EventName& name : kEventNames) {
            if (tokens[1] != name.name) continue;
            ReplayPass pass;
            pass.isEvent = true;
            pass.event.type = name.type;
            if (tokens.size() != (name.hasValue ? 3u : 2u) ||
                (name.hasValue && !ParseNumber(tokens[2], pass.event.value)))
                return Fail("event " + std::string(name.name) +
                            (name.hasValue ? " needs one number" : " takes no value"));
            m_Replay.passes.push_back(std::move(pass));
            return true;
        }
        return Fail("unknown event '" + std::string(tokens[1].substr(0, 32)) + "'");
    }

    // Opens a pass and notes how many `t` lines it owes; ParseTick and ParseAudioRead then append
    // to the last entry in `passes`. `p 0` is valid and owes none.
    bool ParsePass(const std::vector<std::string_view>& tokens) {
        if (!RequireLoop("a pass")) return false;
        int ticks = 0;
        if (tokens.size() != 2 || !ParseNumber(tokens[1], ticks) || ticks < 0 ||
            ticks > ReplayFile::kMaxTicksPerPass)
            return Fail("a pass needs a tick count of 0 to 15");
        m_Replay.passes.push_back({});
        m_Replay.passes.back().ticks.reserve(ticks);
        m_TicksLeftInPass = ticks;
        return true;
    }

    bool ParseTick(const std::vector<std::string_view>& tokens) {
        if (m_TicksLeftInPass == 0) return Fail("a tick line outside a pass");
        ReplayTick tick;
        // Cursor positions are written only when they change, so each tick starts from the
        // previous one's. After `t 83=128 @960,540`, a plain `t 83=0` also gets 960,540. Keys
        // differ: a tick stores just its changes, not the whole table.
        tick.cursorKnown = m_CursorKnown;
        tick.cursorX = m_CursorX;
        tick.cursorY = m_CursorY;
        bool cursorSeen = false;
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            std::string_view token = tokens[i];
            // The empty test must come first, as front() on an empty view is undefined; an empty
            // token goes on to be refused as a bad key change.
            if (!token.empty() && token.front() == '@') {
                if (cursorSeen) return Fail("two cursor positions in one tick");
                cursorSeen = true;
                if (!ParseCursor(token.substr(1), tick)) return false;
            } else if (cursorSeen) {
                return Fail("a key change after the cursor");
            } else if (!ParseKeyChange(token, tick)) {
                return false;
            }
        }
        // Carried over to the next tick line, across passes and events too.
        m_CursorKnown = tick.cursorKnown;
        m_CursorX = tick.cursorX;
        m_CursorY = tick.cursorY;
        m_Replay.passes.back().ticks.push_back(std::move(tick));
        --m_TicksLeftInPass;
        ++m_TickCount;
        return true;
    }

    // `@-` clears only cursorKnown and leaves the last coordinates in place; a later `@X,Y` sets
    // both again.
    bool ParseCursor(std::string_view text, ReplayTick& tick) {
        if (text == "-") {
            tick.cursorKnown = false;
            return true;
        }
        std::size_t comma = text.find(',');
        if (comma == std::string_view::npos || !ParseNumber(text.substr(0, comma), tick.cursorX) ||
            !ParseNumber(text.substr(comma + 1), tick.cursorY))
            return Fail("a cursor that is not @X,Y or @-");
        tick.cursorKnown = true;
        return true;
    }

    bool ParseAudioRead(const std::vector<std::string_view>& tokens) {
        // Needs a tick pass as the last entry, so a read right after an event is refused. Reads
        // also come after all of the pass's ticks, since ParseLine lets no `a` through while ticks
        // are owed.
        if (m_Replay.passes.empty() || m_Replay.passes.back().isEvent)
            return Fail("an audio read outside a pass");
        int free = 0;
        if (tokens.size() != 2 || !ParseNumber(tokens[1], free) || free < 0 || free > 4)
            return Fail("an audio read needs a count of 0 to 4");
        m_Replay.passes.back().audioFreeBuffers.push_back(free);
        return true;
    }

    bool ParseHash(std::string_view text, uint64_t& hash) {
        // Sixteen hex digits fill 64 bits exactly, so the length check also rules out overflow.
        if (text.size() != 16 || !ParseNumber(text, hash, 16))
            return Fail("a hash that is not 16 hex digits");
        // from_chars takes hex digits of either case, so uppercase has to be refused separately.
        for (char c : text)
            if (c >= 'A' && c <= 'F') return Fail("a hash that is not 16 lowercase hex digits");
        return true;
    }

    bool ParseCheckpoint(const std::vector<std::string_view>& tokens) {
        ReplayCheckpoint checkpoint;
        if (tokens.size() != 3 || !ParseNumber(tokens[1], checkpoint.tick))
            return Fail("h needs a tick and a hash");
        if (!ParseHash(tokens[2], checkpoint.hash)) return false;
        // The tick must equal the number of `t` lines read so far: `h 60` is valid only after the
        // 60th and before the 61st.
        if (checkpoint.tick != m_TickCount || checkpoint.tick <= 0)
            return Fail("a hash at a tick not yet reached");
        // As the tick already equals the running count, which never falls, this catches a second
        // hash for the same tick.
        if (!m_Replay.checkpoints.empty() && checkpoint.tick <= m_Replay.checkpoints.back().tick)
            return Fail("hashes out of order");
        m_Replay.checkpoints.push_back(checkpoint);
        return true;
    }

    bool ParseEnd(const std::vector<std::string_view>& tokens) {
        if (!RequireLoop("the end")) return false;
        if (tokens.size() != 3 || !ParseNumber(tokens[1], m_Replay.endTick))
            return Fail("end needs a tick and a hash");
        if (!ParseHash(tokens[2], m_Replay.endHash)) return false;
        // Compares the declared total with the lines actually read, so a replay that lost whole
        // passes is refused even if its end line survived.
        if (m_Replay.endTick != m_TickCount)
            return Fail("the end's tick count differs from the ticks recorded");
        m_Ended = true;
        return true;
    }

    std::string_view m_Text;
    const std::string& m_Name;
    ReplayFile& m_Replay;
    std::string m_Error;
    // Offset in m_Text of the first character not yet read.
    std::size_t m_Position = 0;
    int m_LineNumber = 0;
    bool m_Unterminated = false;
    bool m_HasSeed = false, m_HasFlags = false, m_Ended = false;
    // Set by `p` and lowered by each `t`; no other kind of pass record may begin until it is 0.
    int m_TicksLeftInPass = 0;
    // Ticks read over all passes, against which the `h` and `end` lines are checked.
    int64_t m_TickCount = 0;
    // The first tick without a cursor token is given a known cursor at 0,0.
    bool m_CursorKnown = true;
    int m_CursorX = 0, m_CursorY = 0;
};
}  // namespace

bool ReplayReader::Parse(std::string_view text, const std::string& name, ReplayFile& replay,
                         std::string& error) {
    // Starting from a fresh value matters because the handlers append and test for emptiness;
    // leftovers would look like duplicates or a loop already begun.
    replay = ReplayFile{};
    Parser parser(text, name, replay);
    if (parser.Run(error)) return true;
    // Drops what was read before the fault, so the caller gets an empty replay and not half a run.
    replay = ReplayFile{};
    return false;
}

bool ReplayReader::ReadFile(const std::string& path, ReplayFile& replay, std::string& error) {
    // Binary mode keeps line ends as they are. A file with CRLF ends is refused at its header,
    // because the version token would be `1` plus a carriage return.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        // Returns before Parse runs, so `replay` keeps whatever it held.
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return Parse(text, path, replay, error);
}
