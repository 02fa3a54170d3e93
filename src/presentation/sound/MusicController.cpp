/*
 * Plays plain clips through a single AudioSource, on an object that is kept across scene changes.
 * The object is made on the first call of Instance, and OnCreate fits it with its source before a
 * clip is handed over.
 */
#include "presentation/sound/MusicController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"

namespace Velmora {

MusicController& MusicController::Instance()
{
    if (!s_Instance) {
        SceneObject& object = SceneObject::Create("MusicController");
        SceneManager::Persist(object);
        s_Instance = object.AddComponent<MusicController>();
    }
    return *s_Instance;
}

void MusicController::PlayMusic(AudioClip musicClip, float atTime)
{
    m_AudioSource->clip = std::move(musicClip);
    m_AudioSource->time = atTime;
    m_AudioSource->Play();
}

void MusicController::StopMusic()
{
    m_AudioSource->Stop();
}

// A one-shot leaves the source's clip member alone, so the music clip set by PlayMusic stays
// assigned.
void MusicController::PlaySound(AudioClip soundClip, float volume)
{
    m_AudioSource->PlayOneShot(std::move(soundClip), volume);
}

void MusicController::PlaySoundAtTime(AudioClip soundClip, float volume, float atTime)
{
    m_AudioSource->time = atTime;
    PlaySound(std::move(soundClip), volume);
}

// Not in OnStart, so that the first caller of Instance can play at once.
void MusicController::OnCreate()
{
    m_AudioSource = GetComponent<AudioSource>();
    // A source already on the object is reused; otherwise one is added, so the play methods can
    // use the pointer unchecked.
    if (!m_AudioSource)
        m_AudioSource = object().AddComponent<AudioSource>();
    m_AudioSource->playOnAwake = false;
    m_AudioSource->loop = true;
}

} // namespace Velmora
