#pragma once

#include "story/Command.h"
#include "story/ILocalizable.h"

namespace Velmora {

class Character;
class Choice;

// Says one line.
class Dialogue : public Command, public ILocalizable {
public:
    std::string storyText; // may hold name tags and the typewriter's tags
    bool showAlways = true;
    int32_t showCount = 1; // without showAlways, how often the line is said at most
    bool extendPrevious = false;

    // The nearest line before this index; null when there is none.
    static Dialogue* GetLastDialogue(const Node& node, int32_t commandIndex);

    const std::string& characterName() const { return m_CharacterName; }
    std::string requiredCharacter() const override { return m_CharacterName; }
    Ref<Character> characterInstance() const;
    const std::string& overridingName() const { return m_OverridingName; }
    bool isPlayer() const;
    bool isKnown() const { return m_IsKnown || isPlayer(); }
    bool isThinking() const { return m_IsThinking; }

    bool fadeWhenDone() const { return m_FadeWhenDone; }
    bool waitForClick() const { return m_WaitForClick; }
    bool isAfterChoice() const { return m_IsAfterChoice; }
    // The line stays on screen, and waits for no tap, while the choice's answers appear.
    void MarkAsBefore(Choice& choice);
    void MarkAsAfterChoice() { m_IsAfterChoice = true; }

    // Holds the line back until Resume, so that an effect can play first.
    bool waitBeforeDisplay() const { return m_WaitBeforeDisplay; }
    void setWaitBeforeDisplay(bool wait) { m_WaitBeforeDisplay = wait; }
    void Resume() { m_Waiting = false; }

    // With a name of its own, a line reads ";Name;Text".
    std::string GetStandardText() const override;
    void SetStandardText(const std::string& text) override;
    std::string GetStringId() const override;

    std::string GetSummary() const override;
    std::string GetError() const override;
    Color GetButtonColor() const override;
    bool Find(std::string_view searchText) const override;

    DERIVED_RECORD(Command, storyText, m_CharacterName, showAlways, showCount, extendPrevious, m_IsThinking, m_IsKnown,
                   m_OverridingName)

protected:
    void OnCreate() override;
    void OnEnter() override;

private:
    Routine SayLine();
    void UpdateMaximumProgression() const;

    std::string m_CharacterName;
    bool m_IsThinking = false;
    bool m_IsKnown = true;
    std::string m_OverridingName;

    bool m_FadeWhenDone = true;
    bool m_WaitForClick = true;
    bool m_WaitBeforeDisplay = false;
    bool m_IsAfterChoice = false;
    Ref<Choice> m_FollowingChoice;
    int32_t m_ExecutionCount = 0;
    bool m_Waiting = true;
};

} // namespace Velmora
