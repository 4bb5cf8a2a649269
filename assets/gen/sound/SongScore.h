#pragma once
#include <vector>

/// One note of a song, placed in beats (quarter notes) from the start of the loop.
struct NoteEvent {
    double beat = 0.0;
    double lengthBeats = 1.0;
    int channel = 0;
    int key = 60;
    int velocity = 100;
};

/// The General MIDI instrument and the mixer settings of one channel.
struct ChannelSetup {
    int channel = 0;
    int bank = 0;
    int program = 0;
    int volume = 100;  // controller 7
    int pan = 64;      // controller 10
    int reverb = 40;   // controller 91
    int chorus = 0;    // controller 93
};

/// A whole song as our sequencer writes it: instruments, tempo and every note of one loop.
struct SongScore {
    double tempoBpm = 120.0;
    int beatsPerBar = 4;
    int bars = 32;
    std::vector<ChannelSetup> channels;
    std::vector<NoteEvent> notes;

    double TotalBeats() const { return double(bars) * beatsPerBar; }
    double SecondsPerBeat() const { return 60.0 / tempoBpm; }
};
