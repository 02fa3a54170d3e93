#pragma once

#include "story/commands/Choice.h"

namespace Velmora {

// What the game's four kinds of decision share. Unless it says otherwise, one has exactly two answers.
class Decision : public Choice {
public:
    bool isFixedLength() const override { return true; }
    int32_t maxLength() const override { return 2; }
    float displayIntervalDelay() const override { return 0.1f; }

protected:
    void OnEnter() override;
};

// An ordinary decision of up to four answers.
class SimpleDecision : public Decision {
public:
    // For the authors' own bookkeeping.
    enum class Type { Basic, Numerous, InnerThought, DeepReaction, Cultural };

    Type decisionType() const { return m_DecisionType; }
    bool isFixedLength() const override { return false; }
    int32_t maxLength() const override { return 4; }
    Color GetButtonColor() const override { return Color::FromBytes(153, 86, 12); }

    DERIVED_RECORD(Decision, m_DecisionType)

protected:
    void OnStart() override;

private:
    Type m_DecisionType = Type::Basic;
};

ENUM_NAMES(SimpleDecision::Type, Basic, Numerous, InnerThought, DeepReaction, Cultural)

// Splits the story, under a heartbeat. The answer becomes the episode's branch, 1 or 2.
class CrucialChoice : public Decision {
public:
    void SelectChoice(int16_t index) override;
    Color GetButtonColor() const override { return Color::FromBytes(143, 17, 17); }

protected:
    void OnStart() override;
};

// One answer pleases a character and the other does not. The outcome shows after the player's reply.
class AffinityChoice : public Decision {
public:
    std::string requiredCharacter() const override { return m_AffinityCharacterName; }
    void SelectChoice(int16_t index) override;

    std::string GetSummary() const override;
    std::string GetError() const override;
    Color GetButtonColor() const override { return Color::FromBytes(49, 83, 139); }

    int32_t positiveIndex() const { return m_PositiveACIndex; }

    DERIVED_RECORD(Decision, m_AffinityCharacterName, m_IncreaseScore, m_DecreaseScore, m_PositiveACIndex,
                   m_SuccessTextOverride, m_FailureTextOverride)

protected:
    void OnStart() override;
    void OnExit() override;

private:
    void PlayFeedback(Command& reply);

    std::string m_AffinityCharacterName;
    int32_t m_IncreaseScore = 1;
    int32_t m_DecreaseScore = 0;
    int32_t m_PositiveACIndex = 0;
    std::string m_SuccessTextOverride;
    std::string m_FailureTextOverride;

    bool m_IsACSuccessfull = false;
    Ref<Dialogue> m_NextNPCDialogue; // it waits for the feedback
};

// Puts a character to the test. It changes nothing itself: an AffinityScoreCheck in the chosen block decides.
class AffinityCheck : public Decision {
public:
    Color GetButtonColor() const override;

protected:
    void OnStart() override;
    void OnExit() override;
};

} // namespace Velmora
