#pragma once

#include "engine/audio/ClipReader.h"
#include "engine/core/Component.h"

namespace Velmora {

class AudioSource;

// A music player for plain clips, apart from the banks and the player's switches.
class MusicController : public Component {
public:
    static MusicController& Instance();

    // Times are in seconds.
    void PlayMusic(AudioClip musicClip, float atTime);
    void StopMusic();
    void PlaySound(AudioClip soundClip, float volume);
    void PlaySoundAtTime(AudioClip soundClip, float volume, float atTime);

protected:
    void OnCreate() override;

private:
    static inline Ref<MusicController> s_Instance;

    Ref<AudioSource> m_AudioSource;
};

} // namespace Velmora
