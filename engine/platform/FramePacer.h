#pragma once

/// Spaces presented frames one display refresh apart when presenting does not wait for
/// the display (some X servers, virtual machines and remote desktops return at once), so
/// an idle screen does not redraw as fast as the cores allow. When presenting waits, or a
/// frame takes longer than a refresh, it asks for no wait at all.
class FramePacer {
public:
    /// `refreshRateHz` of the display; 0 or less means unknown and paces at 60 Hz.
    explicit FramePacer(double refreshRateHz);

    /// Called right after a present returned, at `nowSeconds` on a steady clock. Returns
    /// the seconds to sleep before the next frame starts (0: start it now).
    double SecondsToWait(double nowSeconds);

    double GetIntervalSeconds() const { return m_Interval; }

private:
    double m_Interval;
    double m_NextDue = 0.0;
    bool m_Started = false;
};
