#pragma once
#include <cstdint>

class Platform;

/// A pause-able high-resolution clock over the platform's counter. Time frozen by Stop
/// never counts.
class PrecisionTimer {
public:
    explicit PrecisionTimer(Platform& platform);

    void Reset();
    void Stop();
    void Start();
    /// Seconds since Reset, less every stopped stretch.
    double GetGameTime() const;
    bool IsStopped() const { return m_Stopped; }

private:
    int64_t Now() const;

    Platform& m_Platform;
    double m_SecondsPerCount;
    int64_t m_BaseTime = 0, m_PausedTime = 0, m_StopTime = 0, m_PreviousTime = 0, m_CurrentTime = 0;
    bool m_Stopped = false;
};
