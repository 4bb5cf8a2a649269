// Feeds arbitrary bytes to the outline reader as the joined lines of a level's hit.svg:
// the plain-text search for the transform and the first path's d attribute, then the path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/physics/SVGParser.h"

namespace {
// The path reader's twelve, the transform message and the malformed-file message.
constexpr size_t kMostMessagesPerFile = 14;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t messages = 0;
    SVGParser parser([&messages](const std::string&) { ++messages; });
    std::vector<SVGPathReader::PointList> chains;
    bool parsed = parser.ParseGeometryText(std::string_view(reinterpret_cast<const char*>(data), size),
                                           "fuzz.svg", chains);
    if (messages > kMostMessagesPerFile || (!parsed && !chains.empty())) std::abort();
    for (const SVGPathReader::PointList& chain : chains) {
        if (chain.size() < SVGPathReader::kMinimumChainPoints) std::abort();
    }
    return 0;
}
