#pragma once

/// The movement keys every vertical menu reads: S or Down moves down, W (Z with the
/// AZERTY layout) or Up moves up; both pressed in one tick cancel.
class MenuKeys {
public:
    /// +1 for a down press this tick, -1 for an up press, their sum when both came.
    static int VerticalStep();
    /// The up letter of the current layout: 'Z' with AZERTY, else 'W'.
    static int UpLetter();
};
