#pragma once

#include "engine/core/SceneObject.h"
#include "presentation/dialogue/SpeechBubble.h"

namespace Velmora {

class Character;
struct CharacterData;

// Presents every line of the story: points the bubble at the speaker, steps them forward and moves their mouth.
class SayDialog final : public Component {
public:
    static constexpr const char* TEMPLATE = "SayDialog";
    static inline Ref<SayDialog> activeSayDialog;

    static void Build(SceneObject& root);

    // The scene's presenter, made inactive from its template if there is none yet.
    static Ref<SayDialog> GetSayDialog();

    // Replaces {firstName}, {lastName} and {catName}. The names are plain text, whatever the player typed.
    static std::string InsertNames(std::string_view text);
    // A name that the player typed, escaped and kept whole on its line: its spaces and hyphens do not break.
    static std::string ShownName(std::string_view name);
    // The name that a character goes by, with the names the player gave inserted: the cat's is "{catName}".
    static std::string NameOf(const CharacterData& character);

    Ref<SpeechBubble> bubble() const { return m_SpeechBubble; }
    // The speaker of the line on show while they stand visible on the stage, else empty.
    const std::string& previousOffscreenSpeakerName() const { return m_PreviousOffscreenSpeakerName; }

    // The text has its names inserted already. With no character, the last line's name and place stay.
    void Say(std::string text, const std::shared_ptr<const CharacterData>& character, const std::string& overrideName,
             bool waitForInput, bool fadeWhenDone, bool isThinking, Action onComplete, bool isAfterChoice);

    // These two change the line on show, after a language switch. An empty name means the speaker's own.
    void UpdateCharacterName(const std::string& overrideName = {});
    void SetOverrideText(std::string_view text, bool isPlayer);

    void StartMouthAnimation();

private:
    void OnCreate() override;

    void SetCharacter(const CharacterData* character, const std::string& overrideName);
    Routine MoveMouth();

    Ref<SpeechBubble> m_SpeechBubble;
    Ref<Writer> m_Writer;
    std::string m_SpeakingCharacterName;
    std::string m_PreviousOffscreenSpeakerName;
    VLMRSayParameters m_CachedParameters;
};

} // namespace Velmora
