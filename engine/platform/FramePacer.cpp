#include "engine/platform/FramePacer.h"

namespace {
constexpr double kUnknownRefreshRateHz = 60.0;
// Less than this before the due time counts as on time: a present that waited for the
// display returns within a fraction of a millisecond of it.
constexpr double kOnTimeSeconds = 0.001;
}  // namespace

FramePacer::FramePacer(double refreshRateHz)
    : m_Interval(1.0 / (refreshRateHz > 0.0 ? refreshRateHz : kUnknownRefreshRateHz)) {}

double FramePacer::SecondsToWait(double nowSeconds) {
    double wait = m_NextDue - nowSeconds;
    if (!m_Started || wait < kOnTimeSeconds || wait > m_Interval) {
        // The first frame, a present that waited, a late frame or a clock that jumped: the
        // schedule follows this present, so lateness never turns into a burst of frames.
        m_Started = true;
        m_NextDue = nowSeconds + m_Interval;
        return 0.0;
    }
    // Early: the next frame is due one interval after this one was, which keeps the
    // average rate exact even when a sleep overshoots a little.
    m_NextDue += m_Interval;
    return wait;
}
