/*
 * Renders a plan to audio, scales it to a first peak and encodes it, then re-measures the decoded
 * result and lowers the gain up to four times.
 */
#include "SongMaker.h"

#include "FluidRenderer.h"
#include "OggEncoder.h"
#include "SongComposer.h"

namespace {
// Aim a little under the ceiling: Vorbis rounding lifts some peaks after decoding.
constexpr float kFirstPeak = 0.80f;
}  // namespace

std::vector<uint8_t> SongMaker::Make(const SongPlan& plan, int serial) {
    AudioBuffer loop = FluidRenderer::RenderLoop(SongComposer::Compose(plan));
    float peak = loop.Peak();
    if (loop.Frames() == 0 || peak <= 0.0f) return {};
    loop.ApplyGain(kFirstPeak / peak);
    std::vector<uint8_t> ogg = OggEncoder::Encode(loop, kQuality, serial);
    for (int attempt = 0; attempt < 4; ++attempt) {
        float decoded = OggEncoder::DecodedPeak(ogg);
        if (decoded <= kPeakCeiling) break;
        // The gain applies to the already scaled loop: a decoded peak of 0.95 gives 0.864 / 0.95,
        // about 0.91.
        loop.ApplyGain(kPeakCeiling * 0.97f / decoded);
        ogg = OggEncoder::Encode(loop, kQuality, serial);
    }
    return ogg;
}
