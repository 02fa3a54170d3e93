#pragma once

#include "framework/Singleton.h"
#include "presentation/records/ReactionType.h"

namespace Velmora {

// The one door through which the game plays sound. It posts named events, which the banks of assets/sound define.
// An event text may hold several names separated by ";".
class SoundManager : public Singleton<SoundManager> {
public:
    enum class SoundType : int32_t { Fx, Music, Ambient, Voice };

    std::vector<std::string> commonBanks{"SB_Common"};
    std::vector<std::string> firstSessionBanks{"SB_M_Ingame_Harbour"};
    std::string choiceValidationEvent = "Play_Choice_Validation";
    std::string affinityChoiceValidationEvent = "Play_Affinity_Choice";
    std::string affinityCheckValidationEvent = "Play_Affinity_Check";
    std::string uiValidationEvent = "Play_UI_Validation";
    std::string uiBackEvent = "Play_UI_Back";
    std::string stopAllAmbientsEvent = "Stop_Amb_All";
    std::string phoneRingEvent = "Play_Phone_Ring";
    std::string stopPhoneRingEvent = "Stop_Phone_Ring";
    std::string phonePickupEvent = "Play_Phone_Pickup";
    std::string heartBeatEvent = "Play_HeartBeat";
    std::string stopHeartBeatEvent = "Stop_HeartBeat";
    std::string mainThemeEvent = "Play_M_MainTheme";
    std::string musicChillEvent = "Play_M_Chill";
    std::string musicMysteryEvent = "Play_M_Mystery";
    std::string stopAllMusicsEvent = "Stop_M_All";
    // {0} stands for the character's voice name.
    std::string unhappyEvent = "Play_VO_{0}_Unhappy";
    std::string happyEvent = "Play_VO_{0}_Happy";
    std::string sadEvent = "Play_VO_{0}_Sad";
    std::string surprisedEvent = "Play_VO_{0}_Surprised";
    std::string laughEvent = "Play_VO_{0}_Laugh";
    std::string exasperatedEvent = "Play_VO_{0}_Exasperated";

    // The sound engine is started and the common banks are loaded.
    bool initialized() const { return m_Initialized; }
    static SceneObject& listenerObject();

    // The player's two switches, which are stored. The first covers effects, ambiences and voices.
    bool FxEnabled() const { return m_FxEnabled; }
    void setFxEnabled(bool enabled);
    bool MusicEnabled() const { return m_MusicEnabled; }
    void setMusicEnabled(bool enabled);

    // The music last asked for, heard or not; it is saved with the story position.
    const std::string& CurrentMusicEvent() const { return m_CurrentMusicEvent; }
    void ForceCurrentMusic(std::string event) { m_CurrentMusicEvent = std::move(event); }
    // Muffles the music while a menu is open.
    void SetMusicSourdine(bool value);

    void PostEvent(const std::string& event, SoundType type);

    void PlayChoiceValidation() { PlayFx(choiceValidationEvent); }
    void PlayAffinityChoiceValidation() { PlayFx(affinityChoiceValidationEvent); }
    void PlayAffinityCheckValidation() { PlayFx(affinityCheckValidationEvent); }
    void PlayUiValidation() { PlayFx(uiValidationEvent); }
    void PlayUiBack() { PlayFx(uiBackEvent); }
    void PlayPhonePickup() { PlayFx(phonePickupEvent); }
    void PlayFx(const std::string& event) { PostEvent(event, SoundType::Fx); }

    // These two loop until they are stopped, or until the scene that they began in is left.
    void PlayPhoneRing() { PlayWhileSceneLasts(phoneRingEvent, stopPhoneRingEvent); }
    void PlayHeartBeat() { PlayWhileSceneLasts(heartBeatEvent, stopHeartBeatEvent); }
    void StopPhoneRing();
    void StopHeartBeat();

    void PlayAmbient(const std::string& event) { PostEvent(event, SoundType::Ambient); }
    void StopAllAmbients();

    void PlayMainTheme() { PlayMusic(mainThemeEvent); }
    void PlayMusicChill() { PlayMusic(musicChillEvent); }
    void PlayMusicMystery() { PlayMusic(musicMysteryEvent); }
    void PlayMusic(const std::string& event) { PostEvent(event, SoundType::Music); }
    void StopMusic(const std::string& event);
    void StopAllMusics() { StopMusic(stopAllMusicsEvent); }

    // Nothing for a reaction that has no voice, or for a character that is not loaded.
    void PlayVoice(const std::string& characterName, ReactionType reaction);

    // Reads the stored switches.
    void Initialize();
    void LoadCommonSoundbanks() const;
    void LoadFirstSessionSoundbanks() const;

protected:
    void OnStart() override;

private:
    void PlayWhileSceneLasts(const std::string& event, const std::string& stopEvent);
    void EndLoop(const std::string& stopEvent);
    const std::string* VoiceFormatOf(ReactionType reaction) const;

    bool m_FxEnabled = true;
    bool m_MusicEnabled = true;
    std::string m_CurrentMusicEvent;
    std::string m_CurrentAmbientEvent;
    bool m_Initialized = false;
    // By stop event: the component that posts it when its scene goes.
    std::map<std::string, Ref<Component>> m_LoopGuards;
    static inline Ref<SceneObject> s_ListenerObject;
};

} // namespace Velmora
