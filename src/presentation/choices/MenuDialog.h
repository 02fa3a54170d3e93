#pragma once

#include "engine/core/SceneObject.h"
#include "presentation/choices/MenuDialogEntry.h"

namespace Velmora {

class AnimationCoordinator;

// The answers of a decision, and what the confirmation of one of them plays across the whole menu.
class MenuDialog final : public Component {
public:
    static constexpr const char* TEMPLATE = "MenuDialog";
    static constexpr int ENTRY_COUNT = 4; // the most answers that a decision can show

    static inline Ref<MenuDialog> activeMenuDialog;

    Event<> onChoiceMade;
    bool isSelecting = false;     // an answer is being held or confirmed
    bool morphResumeFlag = false; // the bubble of the line after the decision is ready for the morph

    static void Build(SceneObject& root);

    // The scene's menu, made inactive from its template if there is none yet.
    static Ref<MenuDialog> GetMenuDialog();

    const std::vector<Ref<MenuDialogEntry>>& entries() const { return m_Entries; }

    // Activate the menu first. None when every entry is taken.
    Ref<MenuDialogEntry> AddOption(std::string_view text, Ref<Node> targetNode, int16_t index,
                                   Callback<int16_t> onChosen, float selectDuration);
    void Clear();
    void Disable();

    // Re-texts the answers on show from their texts joined by ";".
    void SetOverrideText(std::string_view text);

    Routine FadeButtons(Ref<MenuDialogEntry> selectedEntry);
    Routine MorphDialog(Ref<RectTransform> entryTransform, bool isNextDialogThinking);
    static Routine SizeDeltaLerp(Ref<RectTransform> transform, Vec2 initial, Vec2 target, float duration);

    // The feedback hides itself when it has played.
    void SetEnergyFeedback(const RectTransform& entryTransform);
    float GetEnergyFeedbackDuration() const;
    void StopEnergyFeedback();

    void SetSpinner(const RectTransform& entryTransform);
    void StopSpinner();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    std::vector<Ref<MenuDialogEntry>> m_Entries;
    Ref<Image> m_MorphingDialog;
    Ref<Graphic> m_MorphThinking;
    Ref<Graphic> m_MorphOutline;
    float m_InitialOutlineAlpha = 1;
    float m_MorphDuration = 0.4f;
    Ref<RectTransform> m_Spinner;
    Ref<AnimationCoordinator> m_EnergyFeedback;
    Ref<Text> m_EnergySpent;
};

} // namespace Velmora
