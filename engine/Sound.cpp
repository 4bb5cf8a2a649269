/*
 * Ties one loaded sample to the voice that currently plays it. Play resumes a paused voice, leaves
 * a running one alone, and otherwise asks the mixer for a new one. The voice is held weakly, so
 * each method locks it first and does without it when it has gone.
 */
#include "engine/Sound.h"

#include "engine/GameEngine.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SampleData.h"
#include "engine/audio/Voice.h"

Sound::Sound(const String& fileName) {
    // File names on this system are UTF-8; for the game's own ASCII names this is the plain narrowing.
    std::string path = fileName.ToUtf8();
    // ".wav" is looked for first, so "a.ogg.wav" is a WAV file.
    if (fileName.Find(String(".wav")) != -1) {
        m_SampleData = Mixer::LoadSound(path, "wav");
    } else if (fileName.Find(String(".ogg")) != -1) {
        m_SampleData = Mixer::LoadSound(path, "ogg");
    }
}

// The voice is released before the sample data it was created with.
Sound::~Sound() {
    ReleaseVoice();
    if (m_SampleData) m_SampleData->Release();
}

// The pointer keeps nothing alive, as the lock ends on return: use it at once and do not store it.
Voice* Sound::GetVoice() const {
    return m_Voice.lock().get();
}

int Sound::Play() {
    if (!m_SampleData) return 0;
    if (std::shared_ptr<Voice> voice = m_Voice.lock()) {
        // Resuming returns before the start volume is set below, so a paused sound keeps the
        // volume it had.
        if (voice->IsPaused()) return voice->Play();
        if (!voice->IsFinished()) return 0;
        ReleaseVoice();
    }
    Mixer* mixer = GameEngine::GetSingleton()->GetMixer();
    if (!mixer) return 0;
    Voice* voice = mixer->CreateVoice(m_SampleData);
    m_Voice = voice->weak_from_this();
    int result = voice->Play();
    voice->SetProperty(Voice::Volume, kStartVolume);
    return result;
}

void Sound::Pause() {
    if (std::shared_ptr<Voice> voice = m_Voice.lock()) voice->Pause();
}

int Sound::Stop() {
    if (std::shared_ptr<Voice> voice = m_Voice.lock()) {
        voice->Pause();
        ReleaseVoice();
    }
    return 0;
}

// Without a voice the value is dropped, not remembered. Call this after Play, which gives a new
// voice its start volume.
void Sound::SetVolume(double volume) {
    if (std::shared_ptr<Voice> voice = m_Voice.lock())
        voice->SetProperty(Voice::Volume, static_cast<float>(volume));
}

void Sound::ReleaseVoice() {
    if (std::shared_ptr<Voice> voice = m_Voice.lock()) voice->Release();
    m_Voice.reset();
}
