#pragma once
#include <memory>

#include "engine/String.h"

class SampleData;
class Voice;

/// A sound the game plays: the decoded file and at most one voice playing it. Code that
/// needs overlapping copies keeps several Sound objects.
class Sound {
public:
    /// Loads the file as WAV when its name contains ".wav", else as Ogg Vorbis when it
    /// contains ".ogg". A file that cannot be loaded gives a sound whose calls do nothing.
    explicit Sound(const String& fileName);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Resumes a paused sound; starts a stopped or finished one afresh from the beginning at
    /// volume 0.2. A sound that is still playing is left alone (returns 0).
    int Play();
    /// Holds the voice where it is; Play resumes it.
    void Pause();
    /// Ends the voice: the next Play starts from the beginning.
    int Stop();
    /// The gain of the current voice (1 is the file's own level).
    void SetVolume(double volume);

    bool HasData() const { return m_SampleData != nullptr; }
    SampleData* GetSampleData() const { return m_SampleData; }
    /// The current voice, or null.
    Voice* GetVoice() const;

private:
    static constexpr float kStartVolume = 0.2f;
    void ReleaseVoice();

    SampleData* m_SampleData = nullptr;
    // Weak: the mixer owns its voices, and frees them all if it goes first.
    std::weak_ptr<Voice> m_Voice;
};
