#pragma once
#include <string>
#include <string_view>

#include "engine/replay/ReplayFile.h"

// The replay format, version 1: plain text, one record per line, each line ending in a line
// feed; tokens are separated by single spaces; numbers are decimal, hashes 16 hex digits.
//
//   korvel-replay 1                  header: the format version
//   seed 3141592                     the shared random generator's seed
//   level arena                      the level folder the run started straight into
//                                    (--level; %-escaped like paths); absent: the main menu
//   file Resources/settings.txt 16   a player file as the run found it (spaces, % and control
//                                    bytes in its path as %XX): its byte count, then
//   6d757369630a66780a7177657274790a   its bytes in hex on the next line (an empty line for 0)
//   nofile Resources/maxlevel.txt    a player file that did not exist
//   start 32=128                     a key-table read while the engine started (see `t`)
//   flags 0 0 1                      music muted, effects muted, AZERTY layout after start-up
//   e activate                       an event the loop handled: quit CODE, close, activate,
//                                    deactivate, sizemove-begin, sizemove-end, paint,
//                                    char CODE, wheel DELTA (120 per notch, signed)
//   p 2                              a pass that ran 2 ticks, then painted once; exactly that
//   t 83=128 @960,540                many `t` lines follow, one per tick: the key-table bytes
//   t 83=0                           that changed since the previous read (KEY=VALUE, keys
//                                    ascending), and the cursor in back-buffer pixels when it
//                                    changed (@X,Y; @- when it could not be read)
//   a 4                              after the paint: the mixer's read of free output buffers
//   h 60 0123456789abcdef            the state hash after 60 ticks, taken as tick 61 begins
//   end 61 0123456789abcdef          the tick count and state hash at the end of the run
//
// The header comes first; `seed` and `flags` once each, `level` at most once, and with `file`,
// `nofile` and `start`
// before the first `e` or `p`; `h` ticks rise and each names the tick count reached so far;
// `end` is the last line. Anything else is refused, so a cut-off or altered file says so.

/// Reads replay files. Never trusts its input: any malformed, truncated or foreign file is
/// refused with a message naming the line and what was wrong.
class ReplayReader {
public:
    /// The largest player file a replay may carry, in bytes.
    static constexpr std::size_t kMaxStoredFileBytes = 1 << 20;

    /// Parses `text` into `replay`. False with `error` set (prefixed by `name`) when the text
    /// is not a complete replay of this format version.
    static bool Parse(std::string_view text, const std::string& name, ReplayFile& replay, std::string& error);
    /// Reads and parses the file at `path`; false with `error` set as Parse does, or when the
    /// file cannot be read.
    static bool ReadFile(const std::string& path, ReplayFile& replay, std::string& error);
};
