#pragma once
#include <memory>
#include <mutex>

class AudioStream;
class Mixer;

/// One playing copy of a sound: a read position over its sample data plus the gain,
/// rate and pan the mixer applies. Voices belong to their mixer, which frees them once
/// they are released and no longer mixed.
class Voice : public std::enable_shared_from_this<Voice> {
public:
    enum State : int { Stopped = 1, Playing = 2, Paused = 3, Finished = 4, Released = 5 };
    enum Property : int { Pan = 1, Pitch = 2, Volume = 3 };
    /// Called once, from the context's update, after the voice has finished.
    using EndCallback = void (*)(Voice* voice, void* userValue);

    /// The voice takes over the caller's reference to `stream`.
    Voice(Mixer* mixer, AudioStream* stream);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Stopped or paused -> playing; -1 once finished or released.
    int Play();
    /// Stopped or playing -> paused; -1 once finished or released.
    int Pause();
    /// Hands the voice back to the mixer, which frees it after it has stopped mixing it.
    void Release();
    bool IsPaused() const;
    /// True once the data is used up or the voice was released.
    bool IsFinished() const;
    /// Sets pan (1, -1 left .. +1 right), pitch (2, rate factor) or volume (3, gain);
    /// -1 for any other id.
    int SetProperty(int id, float value);
    void SetEndCallback(EndCallback callback, void* userValue);

    int GetState() const;
    float GetVolume() const;
    float GetPitch() const;
    float GetPan() const;
    Mixer* GetMixer() const { return m_Mixer; }
    AudioStream* GetStream() const { return m_Stream; }

    // Used by the mixer while it mixes and tidies up.
    struct MixSettings {
        int state;
        float volume, pitch, pan;
    };
    MixSettings ReadMixSettings() const;
    /// A voice whose data has run out becomes finished unless it already is (or was released).
    void MarkFinished();
    /// The end callback if one is due (finished and not yet called); it is cleared.
    bool TakeDueEndCallback(EndCallback& callback, void*& userValue);

private:
    friend class Mixer;  // keeps the mixing-list flag under the mixing list's lock

    bool m_InMixingList = false;
    Mixer* const m_Mixer;
    AudioStream* m_Stream;
    mutable std::mutex m_Lock;
    int m_State = Stopped;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    float m_Pan = 0.0f;
    EndCallback m_EndCallback = nullptr;
    void* m_EndUserValue = nullptr;
};
