/*
 * Turns the game's sound requests into named events for the sound engine, filtered by the player's
 * two stored switches. PostEvent remembers the latest music and ambience even when they are muted,
 * and the switch setters use that memory to bring them back. Stop events mostly go through Post,
 * which skips the switches. Looping effects are paired with a guard object in the scene, whose
 * destruction posts the stop event.
 */
#include "presentation/sound/SoundManager.h"

#include "content/LoadManager.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Strings.h"
#include "engine/device/Preferences.h"
#include "presentation/sound/SoundEngineInitializer.h"
#include "presentation/stage/CharacterData.h"

namespace Velmora {

namespace {

constexpr const char* FX_PREFERENCE = "Sound.FxEnabled";
constexpr const char* MUSIC_PREFERENCE = "Sound.MusicEnabled";

// Whatever the player's switches say.
void Post(const std::string& events)
{
    // "A;;B" posts A and then B. An empty text posts nothing, so callers may pass a remembered
    // event that was never set.
    for (const std::string& event : Strings::Split(events, ';')) {
        if (!event.empty())
            SoundEngine::PostEvent(event);
    }
}

// Anything but a clear "off" counts as on.
bool ReadSwitch(const char* preference)
{
    // " False " is trimmed and lowered to "false", so it reads as off, while "0" reads as on.
    return Strings::ToLowerAscii(Strings::Trim(Preferences::GetString(preference))) != "false";
}

void StoreSwitch(const char* preference, bool enabled)
{
    Preferences::SetString(preference, enabled ? "True" : "False");
    Preferences::Save();
}

void LoadBanks(const std::vector<std::string>& banks)
{
    // A bank that fails is logged and the rest are still loaded.
    for (const std::string& bank : banks) {
        if (const Result<> loaded = SoundEngine::LoadBank(bank); !loaded)
            Log::Error("Cannot load the sound bank {}: {}", bank, loaded.error());
    }
}

// Posts a loop's stop event when it is destroyed, be it on purpose or with its scene.
class LoopGuard final : public Component {
public:
    explicit LoopGuard(std::string stopEvent) : m_StopEvent(std::move(stopEvent)) {}

private:
    void OnDestroy() override { Post(m_StopEvent); }

    std::string m_StopEvent;
};

} // namespace

SceneObject& SoundManager::listenerObject()
{
    if (!s_ListenerObject) {
        s_ListenerObject = SceneObject::Create("SoundListener");
        SceneManager::Persist(*s_ListenerObject);
    }
    return *s_ListenerObject;
}

void SoundManager::setFxEnabled(bool enabled)
{
    m_FxEnabled = enabled;
    // Turning effects off keeps m_CurrentAmbientEvent, so turning them on again restarts the
    // latest ambience, even one first asked for while they were off.
    Post(enabled ? m_CurrentAmbientEvent : stopAllAmbientsEvent);
    StoreSwitch(FX_PREFERENCE, enabled);
}

void SoundManager::setMusicEnabled(bool enabled)
{
    m_MusicEnabled = enabled;
    // The remembered music survives the stop in the same way and is posted again when the switch
    // comes on.
    Post(enabled ? m_CurrentMusicEvent : stopAllMusicsEvent);
    StoreSwitch(MUSIC_PREFERENCE, enabled);
}

void SoundManager::SetMusicSourdine(bool value)
{
    SoundEngine::SetState("StateGroup_Menu", value ? "State_Menu" : "State_NotMenu");
}

void SoundManager::PostEvent(const std::string& event, SoundType type)
{
    // Recorded before the switch is tested; otherwise a request made while muted would be lost.
    if (type == SoundType::Music)
        m_CurrentMusicEvent = event;
    else if (type == SoundType::Ambient)
        m_CurrentAmbientEvent = event;

    if (type == SoundType::Music ? m_MusicEnabled : m_FxEnabled)
        Post(event);
}

void SoundManager::StopPhoneRing()
{
    EndLoop(stopPhoneRingEvent);
}

void SoundManager::StopHeartBeat()
{
    EndLoop(stopHeartBeatEvent);
}

void SoundManager::StopAllAmbients()
{
    // PlayAmbient records the stop event as the current ambience, so the clearing has to come
    // after it. Otherwise switching effects on would post the stop event.
    PlayAmbient(stopAllAmbientsEvent);
    m_CurrentAmbientEvent.clear();
}

void SoundManager::StopMusic(const std::string& event)
{
    // Sent even with music off. Clearing the memory keeps setMusicEnabled from reviving the
    // stopped piece.
    Post(event);
    m_CurrentMusicEvent.clear();
}

void SoundManager::PlayVoice(const std::string& characterName, ReactionType reaction)
{
    const std::string* format = VoiceFormatOf(reaction);
    const auto character = LoadManager::Instance().GetAsset<CharacterData>(characterName);
    // With the voice name "Narrator" and the reaction Happy, the default format gives
    // "Play_VO_Narrator_Happy". A character with no voice name stays silent.
    if (format && character && !character->voiceName.empty())
        PostEvent(Strings::Replace(*format, "{0}", character->voiceName), SoundType::Voice);
}

void SoundManager::Initialize()
{
    m_FxEnabled = ReadSwitch(FX_PREFERENCE);
    m_MusicEnabled = ReadSwitch(MUSIC_PREFERENCE);
}

void SoundManager::LoadCommonSoundbanks() const
{
    LoadBanks(commonBanks);
}

void SoundManager::LoadFirstSessionSoundbanks() const
{
    LoadBanks(firstSessionBanks);
}

void SoundManager::OnStart()
{
    // Without an initializer nothing is loaded, initialized() stays false and the switches keep
    // their defaults.
    if (!SoundEngineInitializer::instance)
        return;
    SoundEngineInitializer::instance->Initialize();
    Initialize();
    LoadCommonSoundbanks();
    m_Initialized = true;
}

void SoundManager::PlayWhileSceneLasts(const std::string& event, const std::string& stopEvent)
{
    PlayFx(event);
    // The index creates an empty entry on first use. A guard that is still alive is kept, so
    // playing the loop twice does not lead to two stop events; one that went with its scene is
    // replaced.
    if (Ref<Component>& guard = m_LoopGuards[stopEvent]; !guard)
        guard = SceneObject::Create(stopEvent).AddComponent<LoopGuard>(stopEvent);
}

// Also with effects off: they may have been on when the loop began.
void SoundManager::EndLoop(const std::string& stopEvent)
{
    // Destroying the guard posts the stop event from its OnDestroy, so posting it here as well
    // would send it twice.
    if (const Ref<Component> guard = m_LoopGuards[stopEvent])
        guard->object().Destroy();
    else
        Post(stopEvent);
}

// Returns a pointer to a member, to be used while the manager lives, or null for reactions without
// a voice, such as Shy or Thinking.
const std::string* SoundManager::VoiceFormatOf(ReactionType reaction) const
{
    switch (reaction) {
    case ReactionType::Happy: return &happyEvent;
    case ReactionType::Unhappy: return &unhappyEvent;
    case ReactionType::Surprised: return &surprisedEvent;
    case ReactionType::Laugh: return &laughEvent;
    case ReactionType::Sad: return &sadEvent;
    case ReactionType::Exasperated: return &exasperatedEvent;
    default: return nullptr;
    }
}

} // namespace Velmora
