/*
 * Builds the page that presents one side episode: a card with picture, texts, gem balance and
 * buttons. Nothing here depends on a particular episode; the parts are stored in the view, and
 * SideEpisodeView::Show fills them and decides which are visible. The page is built once under the
 * home screen, starts inactive and is opened by Show.
 */
#include "flow/screens/home/GameOpeningView.h"
#include "flow/screens/side_episodes/SideEpisodeView.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/theme/Theme.h"

namespace Velmora {

SideEpisodeView& SideEpisodeView::Build(GameOpeningView& home)
{
    const auto root = theme::Group(home.object(), "SideEpisodePage").Inactive();
    const theme::Page page = theme::AsPage(root, {"Hom.SideEp.Title"});
    auto& view = root.Add<SideEpisodeView>();
    // The home screen is kept because the view passes requests for the gem store on to it.
    view.m_GameOpeningView = home;
    view.m_Coordinator = page.animation;
    view.m_UpperBackBtn = page.backButton;
    view.m_UpperBackBtn->onClick += Bind(&view, &SideEpisodeView::Hide);

    const auto card = theme::Panel(page.body, "Card").Width(theme::PAGE_WIDTH).Column(36, theme::MARGIN).FitHeight();
    view.m_Thumb = theme::Shape(card, "Thumb", Color::WHITE, theme::SMALL_CORNER).Height(theme::CARD_WIDTH / 2);
    view.m_Thumb->fit = Image::Fit::Cover;
    view.m_Title = theme::Label(card, "EpisodeTitle", theme::DISPLAY.Sized(76));
    view.m_Description = theme::Label(card, "Description", theme::BODY);
    view.m_Condition = theme::Label(card, "Condition", theme::STRONG.In(theme::SEA));

    const auto purse = theme::Shape(card, "Purse", theme::CREAM, theme::ROUND)
                           .Height(theme::BUTTON_HEIGHT)
                           .Row(theme::GAP, {36, 0, 4, 0});
    view.m_HCCurrentStatusObject = purse;
    theme::Icon(purse, "Icon", PopupIcons::HardCurrency);
    view.m_HCCurrentStatusText = theme::Label(purse, "Gems", theme::STRONG).Grow().Align(TextAnchor::MiddleLeft);
    const auto store = theme::IconButton(purse, "MoreGems", PopupIcons::Plus, theme::PLAIN_BUTTON);
    store->onClick += Bind(&view, &SideEpisodeView::OnStoreButtonClicked);
    view.m_HCStoreButton = store;

    const auto buttons = theme::Group(card, "Buttons").Column(theme::GAP);
    // The spinner belongs to the wait for a fetch or a purchase; the view ends it through
    // DisableSpinner when the attempt fails.
    const auto launch = theme::WithSpinner(theme::Button(buttons, "Launch", {}, theme::MAIN_BUTTON));
    launch->onClick += Bind(&view, &SideEpisodeView::OnValidationButtonClicked);
    view.m_EpisodeLaunchButton = launch;
    view.m_ValidateButton = theme::LabelOf(*launch);
    // The gem hangs on the label's own object, beside the price, and is hidden apart from it once
    // there is no price to show.
    view.m_HCButtonIcon = theme::Icon(*launch->text, "Gem", PopupIcons::HardCurrency);

    // A second way back besides the one at the top. Show displays it only for a locked episode,
    // when the launch button cannot be used.
    const auto close = theme::Button(buttons, "Close", LocaleCommons::BACK, theme::QUIET_BUTTON);
    close->isBackButton = true;
    close->onClick += Bind(&view, &SideEpisodeView::Hide);
    view.m_BackButton = close;
    return view;
}

} // namespace Velmora
