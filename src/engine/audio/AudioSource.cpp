/*
 * Turns the component's settings into commands to the shared mixer, which finds its sounds by tag:
 * one tag for the main clip, another for one-shots, so that PlayOneShot leaves the main clip
 * alone.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundEngine.h"

namespace Velmora {

using SoundEngine::mixer;

void AudioSource::Play()
{
    // The exchange forgets the paused clip whichever way this goes. A clip swapped since the Pause
    // fails the comparison, and the new one starts from time.
    const bool resumes = std::exchange(m_PausedClip, nullptr) == clip && mixer().IsPlaying(m_Tag);
    if (resumes) {
        mixer().SetPaused(m_Tag, false);
        return;
    }
    mixer().Stop(m_Tag, 0);
    if (clip)
        mixer().Play({.clip = clip, .tag = m_Tag, .loop = loop, .volume = volume, .startTime = time});
}

void AudioSource::Pause()
{
    m_PausedClip = clip;
    mixer().SetPaused(m_Tag, true);
}

void AudioSource::Stop()
{
    time = 0;
    mixer().Stop(m_Tag, 0);
    mixer().Stop(OneShotTag(), 0);
}

void AudioSource::PlayOneShot(AudioClip oneShot, float volumeScale)
{
    if (oneShot)
        mixer().Play({.clip = std::move(oneShot), .tag = OneShotTag(), .volume = volume * volumeScale});
}

void AudioSource::OnCreate()
{
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

std::string AudioSource::NewTag()
{
    static int count = 0;
    return fmt::format("source {}", ++count);
}

} // namespace Velmora
