// Feeds arbitrary bytes to the replay reader as a file from someone else would: it must
// refuse or read them without a fault, and what it reads must come back the same after
// writing it out and reading it again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ReplayFile replay;
    std::string error;
    if (!ReplayReader::Parse(text, "fuzz", replay, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::ostringstream written;
    ReplayWriter::Write(written, replay);
    ReplayFile again;
    if (!ReplayReader::Parse(written.str(), "fuzz", again, error)) std::abort();
    if (!(again == replay)) std::abort();
    return 0;
}
