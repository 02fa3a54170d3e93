#pragma once

#include "story/commands/Link.h"

namespace Velmora {

// Jumps to its first target when the player's affinity with a character is high enough, else to its second.
class AffinityScoreCheck : public Link {
public:
    const std::string& characterName() const { return m_CharacterName; }
    std::string requiredCharacter() const override { return m_CharacterName; }

    std::string GetSummary() const override;
    std::shared_ptr<Texture> GetThumbnail() const override;
    std::string GetError() const override;
    Color GetButtonColor() const override;

    DERIVED_RECORD(Link, m_CharacterName, m_RequiredScore, m_SuccessTextOverride, m_FailureTextOverride)

protected:
    void OnEnter() override;

private:
    void PlayFeedback(const Node& block, bool isSuccess) const;

    std::string m_CharacterName;
    int32_t m_RequiredScore = 0;
    std::string m_SuccessTextOverride;
    std::string m_FailureTextOverride;
};

} // namespace Velmora
