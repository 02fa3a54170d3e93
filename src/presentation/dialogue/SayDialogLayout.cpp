/*
 * Builds the dialogue layer: the tap input, the dialog and its bubble with thought cloud, text,
 * name box and arrow. The sizes set here are the ones that SpeechBubble calculates with when it
 * fits and places itself. The bubble starts inactive, and its Say wakes it.
 */
#include "framework/theme/Theme.h"
#include "presentation/dialogue/Balloon.h"
#include "presentation/dialogue/DialogueStyle.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/dialogue/Writer.h"

namespace Velmora {

void SayDialog::Build(SceneObject& root)
{
    const auto layer = theme::Layer(root, theme::DEPTH_DIALOGUE);
    layer.Add<DialogInput>();
    // The right side is evaluated first, so the bubble exists before the dialog is added. The
    // dialog's OnCreate uses m_SpeechBubble without a check and needs it set by then.
    layer.Add<SayDialog>().m_SpeechBubble = SpeechBubble::Build(theme::DialogueStand(root));
}

SpeechBubble& SpeechBubble::Build(SceneObject& parent)
{
    const auto frame = theme::Group(parent, "Bubble").At(theme::CENTER, 0, theme::BUBBLE_BASE_HEIGHT).Inactive();
    auto& bubble = frame.Add<SpeechBubble>();
    bubble.color = theme::PAPER;
    bubble.cornerRadius = theme::BUBBLE_CORNER;
    bubble.shadow = theme::BUBBLE_SHADOW;
    bubble.m_CanvasGroup = frame.Add<CanvasGroup>();
    bubble.m_Margin = 42;
    bubble.m_PointerSize = 26;
    // The margin comes off on both sides, so the player's text has at most 888 - 84 = 804 to
    // itself, and an NPC's 780.
    bubble.m_PlayerWidth = {480, 888};
    bubble.m_NPCWidth = {480, 864};
    bubble.m_OffsetX = 60;
    bubble.m_ThoughtHeight = -785;
    bubble.m_SlideStartHeight = -960;
    bubble.m_PlayerNameBoxColor = theme::ACCENT;
    bubble.m_NPCNameBoxColor = theme::SEA;
    bubble.m_NameBoxOverlap = 15;

    auto& cloud = theme::Group(frame, "Thought").Stretch().Add<ThoughtCloud>();
    cloud.shadow = theme::BUBBLE_SHADOW;
    bubble.m_ThoughtBubble = cloud;

    // Uses the margin set above, the same one that UpdateContainerSize adds around the text. If
    // the two differed, lines would wrap where they were not measured to.
    const auto line = theme::Label(frame, "Line", theme::DIALOGUE).Stretch(bubble.m_Margin);
    bubble.m_Text = line;
    bubble.m_Writer = line.Add<Writer>();
    bubble.m_Writer->hiddenTextColor = theme::PAPER;

    const auto nameBox = theme::Shape(frame, "NameBox", theme::SEA, theme::ROUND).Height(62).Row(0, {30, 0});
    nameBox->shadow = theme::ROW_SHADOW;
    theme::Shape(nameBox, "Rim", theme::PAPER, theme::ROUND).Floating().Stretch(-3)->borderWidth = 4;
    bubble.m_NameBox = nameBox;
    bubble.m_NameBoxBG = nameBox;
    bubble.m_NameText = theme::Label(nameBox, "Speaker", theme::STRONG.Sized(36).In(theme::PAPER));
    bubble.m_NameText->style.richText = false;
    // The box takes its width from the name, which therefore has to stay on one line.
    bubble.m_NameText->style.wrap = false;

    bubble.m_NextArrow = theme::Picture(frame, "NextArrow", "next_arrow").Size(30, 22).At(theme::BOTTOM_RIGHT, -22, 14);
    return bubble;
}

} // namespace Velmora
