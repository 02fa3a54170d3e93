/*
 * Builds the widget tree of the home screen and hands its parts to the view's members. BuildSplash
 * and Build share the helpers for the poster, logo and maker line, and Build leaves the strip,
 * frame, loading text, spinner and menu inactive, so the splash and the view's first frame look
 * alike. The view's routines then bring the hidden parts in. Creation order matters: it sets the
 * order within columns, and widgets that a later line uses must already exist.
 */
#include "flow/screens/home/ChineseLogo.h"
#include "flow/screens/home/GameOpeningView.h"
#include "flow/screens/home/HomescreenSlideshow.h"
#include "flow/screens/inbox/InboxView.h"
#include "flow/screens/side_episodes/SideEpisodeView.h"
#include "framework/animation/Spinner.h"
#include "framework/theme/Theme.h"
#include "store/FeaturingController.h"
#include "store/StoreView.h"

// A travel poster: a picture in a cream frame, with the logo on the frame's broad upper edge.
namespace Velmora {
namespace {

constexpr float FRAME = 24;
// Shared by the frame, the logo, the picture and the menu, so that the last two begin where the
// cream edge ends.
constexpr float MASTHEAD = 312;
constexpr Color NIGHT = Color::FromHex(0x8A86AC);

theme::Widget<Image> Poster(SceneObject& parent)
{
    const auto poster = theme::Picture(parent, "Poster", theme::BACKDROP).Stretch();
    poster->fit = Image::Fit::Cover;
    poster->color = NIGHT;
    return poster;
}

theme::Widget<Image> Logo(SceneObject& parent)
{
    const auto logo = theme::Picture(parent, "Logo", "logo").At(theme::TOP, 0, -6).Size(660, MASTHEAD - 6);
    logo.Add<ChineseLogo>();
    return logo;
}

theme::Widget<Text> Maker(SceneObject& parent)
{
    return theme::Label(parent, "Maker", {"UI.Home.Maker"}, theme::SUBTITLE.In(theme::CREAM))
        .Across(theme::BOTTOM, 192)
        .Height(72);
}

CanvasGroup& Frame(SceneObject& parent)
{
    // Inactive and under one CanvasGroup, so that PlayLogoIntro can switch the whole frame on and
    // fade it in through a single alpha.
    const auto frame = theme::Group(parent, "Borders").Stretch().Inactive();
    theme::Shape(frame, "Masthead", theme::CREAM).Across(theme::TOP).Height(MASTHEAD);
    // The shape reaches 24 past the left, right and bottom of the screen, so only half of its 48
    // border shows there. At the top it starts at 312 - 48 = 264, which puts the inner edge of the
    // border at 312, level with the foot of the masthead. The radius has the border width added so
    // that the inner corner keeps SMALL_CORNER.
    const auto edge = theme::Shape(frame, "Edge", theme::CREAM, theme::SMALL_CORNER + 2 * FRAME)
                          .Stretch({-FRAME, MASTHEAD - 2 * FRAME, -FRAME, -FRAME});
    edge->borderWidth = 2 * FRAME;
    return frame.Add<CanvasGroup>();
}

} // namespace

void GameOpeningView::BuildSplash(SceneObject& root)
{
    theme::Layer(root, theme::DEPTH_SCENE);
    Poster(root);
    Logo(root);
    Maker(root);
}

void GameOpeningView::Build(SceneObject& root)
{
    auto& view = theme::Layer(root, theme::DEPTH_SCENE).Add<GameOpeningView>();
    view.m_EpAvailability = {"UI.Home.Available"};
    // Replaces the member's default of 0.7, so the panel fades out completely between the two ends
    // of the scroll.
    view.m_BGOverlayAlpha = 0;

    const auto picture = theme::Group(root, "Picture").Stretch({0, MASTHEAD, 0, 0});
    // Stays hidden until ScrollBackground finds a sprite to show.
    const auto strip = theme::Group(picture, "Strip").At(theme::LEFT).Inactive();
    auto& fitter = strip.Add<AspectRatioFitter>();
    // Twice as wide as high, so each half is a square. The anchors below give the left image the
    // range 0 to 0.5 and the right one 0.5 to 1, which lets them meet without a gap at whatever
    // height the picture has.
    fitter.aspectRatio = 2;
    for (const auto& [half, from] : {std::pair(&view.m_LeftImage, 0.0f), std::pair(&view.m_RightImage, 0.5f)}) {
        *half = theme::Shape(strip, "Half", Color::WHITE);
        (*half)->rectTransform().anchorMin = {from, 0};
        (*half)->rectTransform().anchorMax = {from + 0.5f, 1};
    }

    // Made after the strip, because it has to cover it while the scroll jumps back.
    view.m_LoadingPanel = Poster(root);
    view.m_Borders = Frame(root);
    view.m_Logo = Logo(root);
    view.m_NrvLogo = Maker(root);
    view.m_LoadingText =
        theme::Label(root, "LoadingText", theme::BODY.In(theme::CREAM)).Across(theme::BOTTOM, 96).Height(60).Inactive();
    // Sits at the same height as the maker line, which PlayLogoIntro hides before it turns the
    // spinner on.
    view.m_Spinner = theme::WaitingDots(root, "Spinner", theme::CREAM).At(theme::BOTTOM, 0, 192).Inactive();

    const auto menu = theme::Group(root, "Menu").Stretch({0, MASTHEAD, 0, 0}).Inactive();
    // 72 from the bottom, of which the frame takes 24, so 48 stay free below the cards.
    const auto cards =
        theme::Group(menu, "Cards").At(theme::BOTTOM, 0, 3 * FRAME).Width(936).Column(theme::GAP).FitHeight();
    const auto discs = theme::Group(menu, "Discs")
                           .At(theme::TOP_RIGHT, -2 * FRAME, -FRAME)
                           .Width(theme::TOUCH_SIZE)
                           .Column(theme::GAP)
                           .FitHeight();
    // Each offset points to the edge its group hangs on: down for the cards, right for the discs.
    // ShowHomeMenu plays this one first and m_HomescreenPlayAnim after it.
    view.m_HomescreenIntroAnim =
        theme::Together(menu, {theme::Sliding(cards, {0, -240}), theme::Sliding(discs, {240, 0})});

    const auto store = theme::IconButton(discs, "Store", PopupIcons::HardCurrency);
    store->onClick += Bind(&view, &GameOpeningView::OnStoreButtonClicked);
    // Needs the store button, so it can only be built once that exists.
    view.m_Featuring = FeaturingController::Build(root, *store);
    theme::IconButton(discs, "SoftStore", PopupIcons::Energy)->onClick += Bind(&view, &GameOpeningView::ShowSoftStore);
    view.m_DailyRewardButton = theme::WithSpinner(theme::IconButton(discs, "DailyReward", PopupIcons::Gift));
    view.m_DailyRewardButton->onClick += Bind(&view, &GameOpeningView::OnDailyRewardClicked);
    const auto inbox = theme::IconButton(discs, "Inbox", PopupIcons::Inbox);
    inbox->onClick += Bind(&view, &GameOpeningView::ShowInbox);
    view.m_InboxNewMark = theme::NewMark(inbox);

    view.m_InboxPanel = InboxView::Build(root);
    view.m_SideEpisodeView = SideEpisodeView::Build(view);
    view.m_StoreHardPanel = StoreView::Build(root, StoreUtils::StoreID::HardCurrency);
    view.m_StoreSoftPanel = StoreView::Build(root, StoreUtils::StoreID::SoftCurrency);

    // Added last, which puts it at the foot of the column of discs.
    theme::IconButton(discs, "Support", PopupIcons::Support)->onClick +=
        Bind(&view, &GameOpeningView::OnSupportButtonClicked);

    // Must come before the episode card, to stand above it in the column, and before
    // m_HomescreenPlayAnim, which takes in the slideshow's own animation.
    view.m_Slideshow = HomescreenSlideshow::Build(cards);
    const auto card = theme::Panel(cards, "Episode").Column(theme::GAP, {theme::MARGIN, 36});
    const auto titles = theme::Group(card, "Titles").Column(6);
    const auto place = theme::Group(titles, "Place").Row(theme::GAP);
    view.m_SeasonText = theme::Label(place, "EpisodeNumber", theme::CAPTION.In(theme::SEA));
    view.m_ProgressionText = theme::Label(place, "Progression", theme::CAPTION);
    view.m_EpisodeNameText = theme::Label(titles, "EpisodeTitle", theme::TITLE.Sized(58));

    const auto play = theme::Group(card, "PlayRow").Height(theme::BUTTON_HEIGHT);
    view.m_PlayBtn = theme::Button(play, "Play", {"UI.Home.Play"}, PopupIcons::Play, theme::MAIN_BUTTON).Stretch();
    view.m_HomescreenPlayAnim =
        theme::Together(play, {theme::Popping(play), view.m_Slideshow->GetComponent<AnimationCoordinator>()});

    // ShowAvailability switches the empty ones of these four lines off, and the column closes up
    // around the rest.
    const auto news = theme::Group(card, "News").Column(4);
    const theme::TextLook small = theme::CAPTION.Sized(theme::SMALLEST_TEXT);
    view.m_NoEpisodesUpdateText = theme::Label(news, "NoEpisodesUpdate", small);
    view.m_EpisodeAvailability = theme::Label(news, "EpisodeAvailability", small);
    view.m_NextEpisodeInfo = theme::Label(news, "NextEpisode", small);
    view.m_NextSideEpInfo = theme::Label(news, "NextSideEpisode", small);
}

} // namespace Velmora
