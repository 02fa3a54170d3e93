/*
 * Builds the two pages that follow an episode, EpisodeComplete and ToBeContinued, and hands their
 * parts to EndEpisodeView. The first page holds both the summary of a main episode and the card of
 * a side episode, and the view shows the one that fits. Blocks passed through PopsIn start hidden,
 * and the view keeps their animations to show them in turn. The summary and the buttons are placed
 * by shares of the screen's height, the cards by an offset from its centre.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "flow/screens/end/EndEpisodeView.h"
#include "flow/screens/home/ChineseLogo.h"
#include "framework/localization/UITextLocalizer.h"
#include "framework/theme/Theme.h"

namespace Velmora {
namespace {

constexpr float BUTTON_WIDTH = 720;
constexpr float SOUVENIR_HEIGHT = 528;
// On the reference screen, from its bottom. A taller screen stretches these heights in proportion, and the souvenirs
// grow into the room that the summary gets, so that no band is left empty above or below.
constexpr float SUMMARY_BOTTOM = 720;
constexpr float SUMMARY_TOP = 1636;
// Each button has one height instead of a span, used as bottom and top alike. On the reference
// screen they lie 528 - 376 = 152 apart.
constexpr float NEXT_BUTTON_HEIGHT = 528;
constexpr float SURVEY_BUTTON_HEIGHT = 376;

// Holds an element's place at a share of the screen's height.
template <class T>
theme::Widget<T> AtHeights(theme::Widget<T> element, float bottom, float top)
{
    RectTransform& rect = element.rect();
    // The anchors are fractions of the parent. Were the reference 2000 high, 720 and 1636 would
    // become 0.36 and 0.818, and a taller screen would keep those shares.
    rect.anchorMin.y = bottom / Canvas::REFERENCE_SIZE.y;
    rect.anchorMax.y = top / Canvas::REFERENCE_SIZE.y;
    rect.anchoredPosition.y = 0;
    // Over a span the anchors alone give the height, so nothing may be added to it. With bottom
    // and top equal they give none, and a zero here would flatten the element.
    if (bottom != top)
        rect.sizeDelta.y = 0;
    return element;
}

// Inactive children are searched too, because PopsIn has often hidden the block before its labels
// are looked up.
Ref<UITextLocalizer> LocalizerOf(const SceneObject& object)
{
    return object.GetComponentInChildren<UITextLocalizer>(Search::IncludeInactive);
}

// It is hidden until its animation shows it.
AnimationCoordinator& PopsIn(SceneObject& block)
{
    block.SetActive(false);
    return theme::Together(block, {theme::Popping(block)});
}

// The width is fixed and the height follows the content, so a longer translation makes the card
// grow.
theme::Widget<Image> Card(SceneObject& parent, std::string name, float y)
{
    return theme::Panel(parent, std::move(name))
        .At(theme::CENTER, 0, y)
        .Width(theme::PAGE_WIDTH)
        .Column(theme::GAP, theme::MARGIN)
        .FitHeight();
}

} // namespace

// The view sits on the root and the pages are its children. ShowTBC can therefore switch off the
// first page while its own routine goes on.
void EndEpisodeView::Build(SceneObject& root)
{
    auto& view = root.AddComponent<EndEpisodeView>();
    view.m_NewAdvExp = {"UI.TBC.NewAdventures"};
    // This is the backdrop's opacity once Animate has faded it: 12 percent white over the
    // scrolling background.
    view.m_BGAlpha = 0.12f;

    const auto complete = theme::Group(root, "EpisodeComplete").Stretch();
    view.m_EpisodeCompleteView = complete;
    view.m_Panel = theme::Scrim(complete, theme::INK);
    view.m_Logo = theme::Picture(complete, "Logo", "logo").At(theme::CENTER, 0, 96).Inactive();
    view.m_Logo->object().AddComponent<ChineseLogo>();

    const auto upper = AtHeights(theme::Panel(complete, "Summary").At(theme::BOTTOM).Width(theme::PAGE_WIDTH),
                                 SUMMARY_BOTTOM, SUMMARY_TOP)
                           .Column(theme::GAP, theme::MARGIN);
    view.m_UpperAnimation = PopsIn(upper);
    view.m_SeasonTextLocale =
        LocalizerOf(theme::Label(upper, "EpisodeNumber", {"Hom.LSV.EpisodeNumStr"}, theme::STRONG.In(theme::SEA)));
    theme::Label(upper, "Title", {"EEV.Complete"}, theme::DISPLAY.Sized(80));

    const auto pictures = theme::Group(upper, "Souvenirs").Row(theme::GAP, {0, 12});
    LayoutElement& room = theme::Arranging::Overrides(pictures.rect());
    // The row asks for the souvenirs and its own padding above and below, 528 + 2 * 12 = 552, and
    // the flexible share adds what room the summary has left.
    room.preferredSize[AXIS_Y] = SOUVENIR_HEIGHT + 2 * 12;
    room.flexible[AXIS_Y] = 1;
    for (SouvenirSlot& slot : view.m_Souvenirs) {
        const auto frame = theme::Shape(pictures, "Souvenir", theme::MIST, theme::SMALL_CORNER).Width(432);
        theme::Arranging::Overrides(frame.rect()).flexible[AXIS_Y] = 1; // as tall as the row
        // The picture sits in a group of its own because PopsIn hides and animates that group. The
        // frame beneath stays visible with its cover.
        const auto unlock =
            theme::Shape(theme::Group(frame, "Unlock").Stretch(), "Picture", Color::WHITE, theme::SMALL_CORNER)
                .Stretch();
        unlock->shadow = {theme::GOLD, {0, 0}, 64};
        frame->fit = unlock->fit = Image::Fit::Cover;
        frame->raycastTarget = true;
        const auto cover = theme::Glyph(frame, "Cover", "help_outline", ColorPalette::DISABLED_GREY, 132);
        // Moved to the front of the children, the cover is drawn beneath the unlock picture. A new
        // souvenir can then pop up over it, which matters since Fill leaves the cover on in that
        // case.
        cover.object().SetSiblingIndex(0);
        // The values must keep the order of the fields in SouvenirSlot.
        slot = {frame, cover, frame.Add<Button>(), unlock, PopsIn(*unlock.object().parent())};
    }
    // The outer group holds its height of 56 while the inner one is hidden, so the summary does
    // not shift when the count pops in.
    const auto lower = theme::Group(theme::Group(upper, "Count").Height(56), "Found").Stretch();
    view.m_BottomAnimation = PopsIn(lower);
    view.m_SouvenirNumberText = LocalizerOf(
        theme::Label(lower, "SouvenirCount", {"EEV.Souvenirs"}, theme::BODY.In(theme::MUTED)).Stretch().ShrinkToFit());

    const auto side = Card(complete, "SideEpisode", 120);
    view.m_SideEpisodeAnimation = PopsIn(side);
    // The text is a placeholder until ShowButtons puts in the episode's title.
    view.m_SideEpisodeTitle =
        LocalizerOf(theme::Label(side, "EpisodeTitle", {"EEV.Complete"}, theme::SUBTITLE.In(theme::SEA)));
    theme::Label(side, "Title", {"EEV.SideComplete"}, theme::DISPLAY.Sized(80));

    // The place around the button takes the position and the animation, and the button fills it.
    // Since AtHeights gets one height twice, Size decides how tall the place is.
    const auto endButton = [&](std::string name, LocalizableString id, theme::ButtonLook look, float y) {
        const auto place = AtHeights(theme::Group(complete, name + "Place").At(theme::CENTER), y, y)
                               .Size(BUTTON_WIDTH, theme::BUTTON_HEIGHT);
        return EndButton{theme::Button(place, name, std::move(id), look).Stretch(), PopsIn(place)};
    };
    view.m_NextEpisodeButton = endButton("NextEpisode", {"End.BTN.Next"}, theme::MAIN_BUTTON, NEXT_BUTTON_HEIGHT);
    view.m_SurveyButton = endButton("Survey", {"End.EEV.Survey"}, theme::PAPER_BUTTON, SURVEY_BUTTON_HEIGHT);

    // This page hangs from the root and not from the first page, or it would vanish when that one
    // is switched off.
    const auto later = theme::Group(root, "ToBeContinued").Stretch().Inactive();
    const auto poster = theme::Shape(later, "Poster", Color::WHITE).Stretch();
    // The poster has no picture yet; ShowTBC loads it just before the page appears.
    view.m_ToBeContinuedPoster = poster;
    poster->fit = Image::Fit::Cover;
    // The first page stays active beneath for a while, and the poster keeps presses from reaching
    // its buttons.
    poster->raycastTarget = true;
    const auto card = Card(later, "Card", -360);
    view.m_ToBeContinuedView = theme::Together(later, {theme::Fading(poster), theme::Popping(card)});
    view.m_ToBeContinuedTitle = LocalizerOf(theme::Label(card, "Title", {"UI.TBC.Title"}, theme::DISPLAY.Sized(80)));
    view.m_ToBeContinuedText = theme::Label(card, "Text", theme::BODY);

    const auto community = theme::Button(card, "Community", {"UI.TBC.Community"}, theme::QUIET_BUTTON);
    community->onClick += Bind(&view, &EndEpisodeView::OnCommunityButtonClicked);
    // The view needs this text because the button turns into the way home once the story has
    // ended.
    view.m_LeftTBCBtnText = LocalizerOf(community);
    theme::Button(card, "ReplayStory", {"UI.TBC.Replay"}, theme::MAIN_BUTTON)->onClick +=
        Bind(&view, &EndEpisodeView::ShowReplayMenu);
}

} // namespace Velmora
