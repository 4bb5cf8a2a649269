/*
 * Keeps a playlist of borrowed sounds and a cursor that cycles through it. Add keeps `count` equal
 * to the vector's size, which Shuffle and PlayNext rely on for their index ranges.
 */
#include "game/level/SoundList.h"

#include <utility>

#include "engine/GameEngine.h"
#include "engine/Sound.h"

void SoundList::Add(Sound* sound) {
    sounds.push_back(sound);
    count = static_cast<int>(sounds.size());
}

void SoundList::Shuffle() {
    // Fisher-Yates: each position draws from the entries not yet placed.
    for (int i = count - 1; i > 0; --i) {
        int j = GameEngine::Random() % (i + 1);
        std::swap(sounds[i], sounds[j]);
    }
}

Sound* SoundList::PlayNext() {
    if (count == 0 || GameEngine::GetSingleton()->m_SoundEffectsMuted) return nullptr;
    Sound* sound = sounds[next];
    sound->Play();
    // With three entries the cursor runs 0, 1, 2, 0.
    next = (next + 1) % count;
    return sound;
}
