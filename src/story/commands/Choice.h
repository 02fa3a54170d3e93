#pragma once

#include "story/ILocalizable.h"
#include "story/commands/Link.h"

namespace Velmora {

class Dialogue;
class MenuDialog;

// Lets the player choose the next block. The choice costs energy, and hands back once the server has saved it.
class Choice : public Link, public ILocalizable {
public:
    static inline uint32_t sessionChoiceCount = 0;

    // The menu to show the answers in, if not the scene's own.
    Ref<MenuDialog> setMenuDialog;

    // One for each target.
    const std::vector<std::string>& texts() const { return m_Texts; }
    bool isShown() const override { return true; }

    // The command that a save resumes at once this block is chosen; null if it has none.
    virtual Command* FindSavePoint(const Node& target) const;

    // After a line of the player's, the bubble makes room before the answers appear.
    void SetPlayerIssueSummaryFlag(const Dialogue& line);

    virtual void ShowChoices();
    // The menu calls it, and then jumps to the answer's block.
    virtual void SelectChoice(int16_t index);

    // The answers, joined with ";".
    std::string GetStandardText() const override;
    void SetStandardText(const std::string& text) override;
    std::string GetStringId() const override;

    // How many answers an author may give; -1 for any number.
    virtual bool isFixedLength() const { return false; }
    virtual int32_t maxLength() const { return -1; }
    virtual float displayIntervalDelay() const { return 0; }

    std::string GetSummary() const override;
    Color GetButtonColor() const override;
    bool Find(std::string_view searchText) const override;

    DERIVED_RECORD(Link, m_Texts, m_SelectionDuration)

protected:
    void OnStart() override;
    void OnEnter() override;
    virtual void OnProgressionSaved();

    Ref<Node> chosenBlock() const { return target(static_cast<size_t>(m_SelectedIndex)); }
    void AddOption(MenuDialog& menu, size_t index);

    // The last line before the choice in its own block. If there is none, an error says that the effect is skipped.
    Dialogue* FindLineForEffect() const;

    float m_SelectionDuration = 0.8f; // seconds that an answer must be held

private:
    void MarkLinesBefore();
    Routine RaiseBubbleThenShowChoices();
    Routine AddOptions();

    void CheckSaveBeforeContinue();
    void OnProgressionPosted(bool isOutOfEnergy);
    void OnPostProgressionError();
    Routine SaveOnceEnergySuffices();
    static void SendChoiceMadeEvent();

    std::vector<std::string> m_Texts;
    int16_t m_SelectedIndex = -1;
    bool m_DisplayPlayerBox = false;
};

} // namespace Velmora
