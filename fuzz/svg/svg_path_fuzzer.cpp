// Feeds arbitrary bytes to the path-data reader as a level's outline would reach it, then
// hands every chain to the chain preparation, and checks what the physics code relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/physics/ChainLoopVertices.h"
#include "engine/physics/SVGPathReader.h"

namespace {
// Ten curve letters and two path messages: each may appear once per read.
constexpr size_t kMostMessagesPerRead = 12;

void Require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t messages = 0;
    SVGPathReader reader([&messages](const std::string&) { ++messages; });
    std::vector<SVGPathReader::PointList> chains;
    reader.Read(std::string_view(reinterpret_cast<const char*>(data), size), chains);
    Require(messages <= kMostMessagesPerRead);

    std::vector<b2Vec2> vertices;
    for (const SVGPathReader::PointList& chain : chains) {
        Require(chain.size() >= SVGPathReader::kMinimumChainPoints);
        if (!ChainLoopVertices::Prepare(chain, vertices)) continue;
        // What the library asserts on when it builds a loop, wrap-around edge included.
        Require(vertices.size() >= 3);
        for (size_t i = 0; i < vertices.size(); ++i) {
            const b2Vec2& next = vertices[(i + 1) % vertices.size()];
            Require(vertices[i].IsValid());
            Require(b2DistanceSquared(vertices[i], next) > b2_linearSlop * b2_linearSlop);
        }
    }
    return 0;
}
