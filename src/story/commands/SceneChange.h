#pragma once

#include "story/commands/Choice.h"
#include "story/commands/Leave.h"

namespace Velmora {

class MenuDialogEntry;

// A decision with one answer, which ends the scene. It is saved at the next location.
class SceneChange : public Choice {
public:
    static constexpr float PAN_SPEED = 3; // seconds

    bool stopAllMusics = false;

    Command* FindSavePoint(const Node& target) const override;
    void ShowChoices() override;
    void SelectChoice(int16_t index) override;

    bool isFixedLength() const override { return true; }
    int32_t maxLength() const override { return 1; }
    std::string GetError() const override;
    Color GetButtonColor() const override;

    DERIVED_RECORD(Choice, m_FadeOutColor, m_GoToSleep, stopAllMusics)

protected:
    void OnStart() override;
    void OnEnter() override;
    void OnProgressionSaved() override;

private:
    void OnChoiceEntryFaded();
    void SetPlaceholdersVisible(bool isVisible);

    Leave::FadeColor m_FadeOutColor = Leave::FadeColor::Black;
    bool m_GoToSleep = false;
    std::array<Ref<MenuDialogEntry>, 2> m_Placeholders; // they push the answer down to the menu's third place
};

} // namespace Velmora
