/*
 * Keeps time in raw counter ticks: Stop notes the tick, Start adds the gap since then to the
 * paused total, and GetGameTime takes that total and the Reset tick off before scaling to seconds.
 */
#include "engine/PrecisionTimer.h"

#include "engine/platform/Platform.h"

PrecisionTimer::PrecisionTimer(Platform& platform)
    : m_Platform(platform), m_SecondsPerCount(1.0 / static_cast<double>(platform.GetCounterFrequency())) {}

int64_t PrecisionTimer::Now() const { return m_Platform.GetCounter(); }

void PrecisionTimer::Reset() {
    m_BaseTime = m_PreviousTime = Now();
    m_PausedTime = m_StopTime = 0;
    m_Stopped = false;
}

void PrecisionTimer::Stop() {
    // A repeated Stop must not move the stop time, or the stretch between the two calls would
    // count as game time.
    if (m_Stopped) return;
    m_StopTime = Now();
    m_Stopped = true;
}

void PrecisionTimer::Start() {
    if (!m_Stopped) return;
    m_PausedTime += Now() - m_StopTime;
    m_StopTime = 0;
    m_Stopped = false;
}

double PrecisionTimer::GetGameTime() const {
    int64_t now = m_Stopped ? m_StopTime : Now();
    return static_cast<double>(now - m_PausedTime - m_BaseTime) * m_SecondsPerCount;
}
