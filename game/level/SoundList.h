#pragma once
#include <vector>

class Sound;

/// Sounds of one effect played in rotation, so repeats vary and overlap instead of cutting
/// each other off. The list does not own its sounds (the pool does).
class SoundList {
public:
    /// Appends a sound; it is played after the ones already in the list.
    void Add(Sound* sound);
    /// Puts the entries in a uniformly random order drawn from the engine's shared generator.
    void Shuffle();
    /// Plays entry `next` and moves on, wrapping around; returns the sound played. Does
    /// nothing (null) while sound effects are muted or the list is empty.
    Sound* PlayNext();

    std::vector<Sound*> sounds;
    int count = 0;
    int next = 0;
};
