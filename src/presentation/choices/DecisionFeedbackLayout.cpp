/*
 * Builds the feedback box, inactive, and hands its parts, colours and measures to the component
 * that animates it.
 */
#include "framework/theme/Theme.h"
#include "presentation/choices/ChoiceEffects.h"
#include "presentation/choices/DecisionFeedbackText.h"

namespace Velmora {

DecisionFeedbackText& DecisionFeedbackText::Build(SceneObject& parent)
{
    const auto box = theme::Shape(parent, "DecisionFeedback", theme::SEA, theme::ROUND)
                         .At(theme::TOP_LEFT)
                         .Height(112)
                         .Row(0, {56, 0})
                         .Inactive();
    box->shadow = theme::CARD_SHADOW;

    auto& feedback = box.Add<DecisionFeedbackText>();
    feedback.m_Background = box;
    feedback.m_HLG = box.object().GetComponent<HorizontalLayoutGroup>();
    feedback.m_CanvasGroup = box.Add<CanvasGroup>();
    feedback.m_Text = theme::Label(box, "Feedback", theme::SUBTITLE.In(theme::PAPER)).ShrinkToFit();
    feedback.m_PositiveColor = Color::FromHex(0x3C9A5F);
    feedback.m_NegativeColor = theme::INK;
    // Fade multiplies by this, so a fully faded-in panel stops at 0.96.
    feedback.m_BGAlpha = 0.96f;
    // Begin puts the pivot at half height, so y -288 is the middle of the box: with a height of
    // 112 it spans -232 to -344.
    feedback.m_RestPosition = {theme::MARGIN, -288};
    feedback.m_MaxWidth = theme::PAGE_WIDTH;
    feedback.m_AffinityCheckFXTemplate = ChoiceEffects::PassedCheck;
    return feedback;
}

} // namespace Velmora
