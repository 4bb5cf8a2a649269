/*
 * Checks the replay text format from both sides: what ReplayWriter writes must read back equal,
 * and damaged text must be refused with a message that names the fault. EveryRecordKind builds one
 * large replay that serves the round trip and, cut at each possible length, the truncation test.
 * The table of damaged files works on short handwritten texts instead, so that each one contains a
 * chosen fault. Later tests cover the smallest complete replay and a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

namespace {
// A replay with every kind of record: stored and missing files (one with a space in its
// path), start-up reads, every event, passes of none to fifteen ticks, a cursor that
// cannot be read, audio reads and hashes.
ReplayFile EveryRecordKind() {
    ReplayFile replay;
    // Larger than a signed 32-bit integer can hold (2147483647), so the seed has to be read as
    // unsigned.
    replay.seed = 4000000000u;
    // The high score is given an explicit length of 3 because its middle byte is zero; without it
    // the string would end after "1". The last file exists but is empty, which must stay distinct
    // from a missing one.
    replay.files = {{"Resources/settings.txt", true, "music\n\nqwerty\n"},
                    {"Resources/maxlevel.txt", false, ""},
                    {"Levels/My level/highScore.txt", true, std::string("1\0\xff", 3)},
                    {"Resources/empty.txt", true, ""}};
    replay.musicMuted = true;
    replay.azertyLayout = true;
    // The first read has a key change and a known cursor at 0,0; the second is left at its
    // defaults.
    replay.startReads = {{{{32, 0x80}}, true, 0, 0}, {}};
    auto event = [](PlatformEventType type, int value = 0) {
        ReplayPass pass;
        pass.isEvent = true;
        pass.event = {type, value};
        return pass;
    };
    replay.passes.push_back(event(PlatformEventType::Activate));
    for (PlatformEventType type :
         {PlatformEventType::Close, PlatformEventType::Deactivate, PlatformEventType::EnterSizeMove,
          PlatformEventType::ExitSizeMove, PlatformEventType::Paint})
        replay.passes.push_back(event(type));
    replay.passes.push_back(event(PlatformEventType::Character, 233));
    replay.passes.push_back(event(PlatformEventType::Wheel, -240));
    int64_t ticks = 0;
    // The lengths add up to 66 ticks and include the extremes the format allows, 0 and 15. Tick 60
    // falls inside the last pass of 15, which runs from 48 to 63, so one checkpoint lands in the
    // middle of a pass.
    for (int length : {1, 0, 15, 2, 15, 15, 15, 3}) {
        ReplayPass pass;
        for (int i = 0; i < length; ++i) {
            ReplayTick tick;
            // Keys must rise within a tick, as the reader refuses them out of order. The middle
            // key runs from 65 to 79, which stays between 1 and 255.
            if (i % 2 == 0) tick.keyChanges = {{1, 0x80}, {static_cast<uint8_t>(65 + i), 0x81}, {255, 0}};
            // Ticks 3, 10, 17 and so on have no readable cursor.
            tick.cursorKnown = (ticks % 7) != 3;
            // Tick 0 gives x = -5, so negative coordinates are covered too.
            tick.cursorX = tick.cursorKnown ? static_cast<int>(ticks * 13 % 1920) - 5 : 0;
            tick.cursorY = tick.cursorKnown ? static_cast<int>(ticks % 3) : 0;
            pass.ticks.push_back(tick);
            ++ticks;
            // The counter has already been raised, so a checkpoint's tick is the number of ticks
            // completed by then.
            if (ticks % 60 == 0) replay.checkpoints.push_back({ticks, 0x0123456789abcdefull * ticks});
        }
        // The remainder keeps the value within the 0 to 4 that the reader accepts.
        pass.audioFreeBuffers = {length % 5};
        replay.passes.push_back(pass);
    }
    replay.passes.push_back(event(PlatformEventType::Quit, -3));
    // This must equal the number of ticks written, or the reader refuses the end line.
    replay.endTick = ticks;
    // The top bit is set, so the hash needs all 64 bits unsigned.
    replay.endHash = 0xfedcba9876543210ull;
    return replay;
}

std::string Text(const ReplayFile& replay) {
    std::ostringstream out;
    ReplayWriter::Write(out, replay);
    return out.str();
}

bool Parses(const std::string& text, std::string& error) {
    ReplayFile replay;
    return ReplayReader::Parse(text, "x.krp", replay, error);
}
}  // namespace

TEST(ReplayReader, WhatTheWriterWritesReadsBackTheSame) {
    ReplayFile written = EveryRecordKind();
    // An unreadable cursor keeps the last position read, as playback reports it.
    int lastX = 0, lastY = 0;
    // The expected replay has to be adjusted because its unknown cursors were built as 0,0. Tick
    // 3, for example, takes over tick 2's position: x = 2 * 13 - 5 = 21, y = 2.
    for (ReplayPass& pass : written.passes) {
        for (ReplayTick& tick : pass.ticks) {
            if (!tick.cursorKnown) {
                tick.cursorX = lastX;
                tick.cursorY = lastY;
            }
            lastX = tick.cursorX;
            lastY = tick.cursorY;
        }
    }
    ReplayFile read;
    std::string error;
    ASSERT_TRUE(ReplayReader::Parse(Text(written), "x.krp", read, error)) << error;
    EXPECT_EQ(read, written);
    // The space in the path is escaped, since spaces separate the fields of a record. The bytes
    // follow on their own line in hex, where the character 1 is 31.
    EXPECT_NE(Text(written).find("file Levels/My%20level/highScore.txt 3\n31"), std::string::npos);
}

TEST(ReplayReader, EveryCutOffCopyIsRefused) {
    std::string text = Text(EveryRecordKind());
    // The longest copy lacks just the last byte and must still be refused.
    for (std::size_t length = 0; length < text.size(); ++length) {
        std::string error;
        // An ASSERT stops at the first bad length; otherwise one fault could report a failure for
        // thousands of cuts.
        ASSERT_FALSE(Parses(text.substr(0, length), error)) << "cut at " << length;
        ASSERT_FALSE(error.empty());
    }
}

TEST(ReplayReader, DamagedFilesAreRefusedWithTheirLineAndFault) {
    const std::string head = "korvel-replay 1\nseed 1\nflags 0 0 0\n";
    struct Case {
        const char* name;
        std::string text;
        // A part of the message is enough; the cases that spell out a line number check that as
        // well.
        const char* message;
    };
    // Several cases sit just past a limit: 16 ticks, key 256, 5 free buffers, and seed 4294967296,
    // which is one more than 32 bits hold. In FileEscapedOutside, %2e is a dot, so the path
    // becomes Levels/../../x; the folder check has to see the unescaped path to refuse it.
    const Case cases[] = {
        {"Empty", "", "x.krp: not a Korvel replay"},
        {"OtherFormat", "RIFF....WAVE\n", "not a Korvel replay (no korvel-replay header)"},
        {"NewerVersion", "korvel-replay 2\nseed 1\n",
         "x.krp line 1: replay format version 2; this game plays version 1"},
        {"VersionNotANumber", "korvel-replay one\n", "unreadable format version"},
        {"NoEnd", head + "p 1\nt\n", "truncated"},
        {"PassCutShort", head + "p 3\nt\nt\nend 2 0000000000000000\n", "line 7: a tick line (t) expected"},
        {"TooManyTicks", head + "p 16\n", "line 4: a pass needs a tick count of 0 to 15"},
        {"NegativeTicks", head + "p -1\n", "tick count of 0 to 15"},
        {"TickOutsidePass", head + "t\n", "a tick line outside a pass"},
        {"KeyOutOfRange", head + "p 1\nt 256=1\n", "KEY=VALUE (0-255)"},
        {"KeysOutOfOrder", head + "p 1\nt 5=1 4=1\n", "key changes out of order"},
        {"BadCursor", head + "p 1\nt @1\n", "@X,Y or @-"},
        {"TwoCursors", head + "p 1\nt @1,1 @2,2\n", "two cursor positions"},
        {"AudioOutOfRange", head + "p 0\na 5\n", "count of 0 to 4"},
        {"AudioAfterEvent", head + "e paint\na 4\n", "an audio read outside a pass"},
        {"UnknownEvent", head + "e explode\n", "unknown event 'explode'"},
        {"EventValueMissing", head + "e char\n", "event char needs one number"},
        {"EventValueExtra", head + "e paint 3\n", "event paint takes no value"},
        {"HashNotReached", head + "p 1\nt\nh 60 0000000000000000\n", "a hash at a tick not yet reached"},
        {"ShortHash", head + "p 1\nt\nh 1 00\n", "16 hex digits"},
        {"EndTickWrong", head + "p 1\nt\nend 5 0000000000000000\n", "differs from the ticks recorded"},
        {"TextAfterEnd", head + "end 0 0000000000000000\np 0\n", "text after the end line"},
        {"LoopBeforeFlags", "korvel-replay 1\nseed 1\ne paint\n", "before the seed and flags"},
        {"SeedAfterLoop", head + "e paint\nseed 2\n", "seed after the loop's first record"},
        {"TwoSeeds", "korvel-replay 1\nseed 1\nseed 2\n", "a second seed"},
        {"SeedTooLarge", "korvel-replay 1\nseed 4294967296\n", "seed needs one number"},
        {"FileBytesShort", "korvel-replay 1\nfile a.txt 3\n6162\n", "do not match its byte count"},
        {"FileBytesMissing", "korvel-replay 1\nfile a.txt 3\n", "bytes are missing"},
        {"FileNotHex", "korvel-replay 1\nfile a.txt 1\nzz\n", "not lowercase hex"},
        {"FileHuge", "korvel-replay 1\nfile a.txt 2000000\n", "larger than 1 MiB"},
        {"FileOutsideFolder", "korvel-replay 1\nnofile ../settings.txt\n", "outside the runtime folder"},
        {"FileAbsolute", "korvel-replay 1\nnofile /etc/passwd\n", "outside the runtime folder"},
        {"FileEscapedOutside", "korvel-replay 1\nnofile Levels/%2e%2e/%2e%2e/x\n",
         "outside the runtime folder"},
        {"FileBrokenEscape", "korvel-replay 1\nnofile a%2\n", "broken %-escape"},
        {"FileTwice", "korvel-replay 1\nnofile a\nnofile a\n", "the same stored file twice"},
        {"UnknownRecord", head + "jump 3\n", "unknown record 'jump'"},
        {"DoubleSpace", head + "p  1\n", "tick count"},
        {"CarriageReturns", "korvel-replay 1\r\nseed 1\r\n", "not a Korvel replay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Parses(c.text, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ReplayReader, AShortestCompleteReplayIsRead) {
    ReplayFile replay;
    std::string error;
    // No passes are needed: an end at tick 0 agrees with no ticks recorded. The flags 1 0 1 differ
    // between neighbours, so a mix-up in their order would show.
    ASSERT_TRUE(ReplayReader::Parse("korvel-replay 1\nseed 9\nflags 1 0 1\nend 0 00000000000000ff\n", "x",
                                    replay, error))
        << error;
    EXPECT_EQ(replay.seed, 9u);
    EXPECT_TRUE(replay.musicMuted);
    EXPECT_FALSE(replay.soundEffectsMuted);
    EXPECT_TRUE(replay.azertyLayout);
    EXPECT_EQ(replay.endHash, 0xffu);
}

TEST(ReplayReader, AMissingFileIsNamed) {
    ReplayFile replay;
    std::string error;
    EXPECT_FALSE(ReplayReader::ReadFile("/nonexistent/run.krp", replay, error));
    EXPECT_EQ(error, "/nonexistent/run.krp: cannot be opened");
}
