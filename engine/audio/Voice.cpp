/*
 * Holds the state and settings that callers change and the mixer reads, guarded by the voice's
 * lock. Once past Paused, the state can only rise. The mixer marks a voice finished when its
 * stream ends, ServiceVoices then takes the end callback, and a released voice is freed after
 * leaving the mixing list.
 */
#include "engine/audio/Voice.h"

#include "engine/audio/AudioStream.h"

Voice::Voice(Mixer* mixer, AudioStream* stream) : m_Mixer(mixer), m_Stream(stream) {}

Voice::~Voice() {
    if (m_Stream) m_Stream->Release();
}

int Voice::Play() {
    std::lock_guard<std::mutex> guard(m_Lock);
    // Relies on the enum order: Finished and Released are the states above Paused.
    if (m_State > Paused) return -1;
    m_State = Playing;
    return 0;
}

int Voice::Pause() {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_State > Paused) return -1;
    m_State = Paused;
    return 0;
}

void Voice::Release() {
    std::lock_guard<std::mutex> guard(m_Lock);
    // An end callback not yet taken is dropped, since TakeDueEndCallback requires exactly
    // Finished.
    m_State = Released;
}

bool Voice::IsPaused() const {
    return GetState() == Paused;
}

bool Voice::IsFinished() const {
    return GetState() > Paused;
}

int Voice::SetProperty(int id, float value) {
    std::lock_guard<std::mutex> guard(m_Lock);
    switch (id) {
        case Pan:
            m_Pan = value;
            return 0;
        case Pitch:
            m_Pitch = value;
            return 0;
        case Volume:
            m_Volume = value;
            return 0;
        default:
            return -1;
    }
}

void Voice::SetEndCallback(EndCallback callback, void* userValue) {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_EndCallback = callback;
    m_EndUserValue = userValue;
}

int Voice::GetState() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_State;
}

float Voice::GetVolume() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Volume;
}

float Voice::GetPitch() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Pitch;
}

float Voice::GetPan() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Pan;
}

Voice::MixSettings Voice::ReadMixSettings() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return MixSettings{m_State, m_Volume, m_Pitch, m_Pan};
}

void Voice::MarkFinished() {
    std::lock_guard<std::mutex> guard(m_Lock);
    // An earlier Release must win: falling back to Finished would keep ServiceVoices from freeing
    // the voice.
    if (m_State < Finished) m_State = Finished;
}

bool Voice::TakeDueEndCallback(EndCallback& callback, void*& userValue) {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_State != Finished || !m_EndCallback) return false;
    callback = m_EndCallback;
    userValue = m_EndUserValue;
    // The voice stays Finished, so without this the next ServiceVoices would call it again.
    m_EndCallback = nullptr;
    return true;
}
