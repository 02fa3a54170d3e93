#pragma once

#include "engine/audio/ClipReader.h"
#include "engine/core/Component.h"

namespace Velmora {

// Plays clips directly, without banks or events. Its sounds end when it is disabled.
class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = true;
    float volume = 1;
    // Where in the clip, in seconds, Play begins. Stop rewinds it.
    float time = 0;

    // Goes on after a Pause; otherwise begins again.
    void Play();
    void Pause();
    void Stop();
    // Over whatever is playing.
    void PlayOneShot(AudioClip oneShot, float volumeScale = 1);

    void OnCreate() override;
    void OnDisable() override;

private:
    std::string OneShotTag() const { return m_Tag + " one-shot"; }

    static std::string NewTag();

    std::string m_Tag = NewTag();
    AudioClip m_PausedClip;
};

} // namespace Velmora
