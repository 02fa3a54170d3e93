/*
 * Builds the pause interface in code: the buttons over the story, the menu card, and the pages
 * that the menu opens. PauseView::Build adds one PauseView component, fills its references step by
 * step and binds the clicks to its methods, while the helpers before it each make one kind of
 * piece. Some steps need earlier ones: a mark hangs on a button that must exist by then, and the
 * coordinator of the menu takes the finished scrim and card.
 */
#include "engine/ui/Button.h"
#include "flow/layout/ThinScreenScaler.h"
#include "flow/screens/inbox/InboxView.h"
#include "flow/screens/pause/PauseView.h"
#include "flow/screens/replay/ReplayView.h"
#include "flow/screens/settings/SettingsView.h"
#include "flow/screens/souvenirs/SouvenirView.h"
#include "framework/theme/Theme.h"
#include "store/StoreView.h"

namespace Velmora {
namespace {

// Distance from the screen's edges to the corner buttons.
constexpr float EDGE = 36;

// Six tiles go in, so the three columns give two rows. A row is 3 x 248 = 744 wide plus two gaps,
// which has to fit into the card between its margins.
theme::Widget<> TileGrid(SceneObject& card)
{
    const auto tiles = theme::Group(card, "Tiles");
    auto& grid = tiles.Add<GridLayoutGroup>();
    grid.columns = 3;
    grid.cellSize = {248, 208};
    grid.spacing = Vec2(theme::GAP);
    return tiles;
}

// Returns the tile so that a caller can hang something on it, as Build does with the mark on the
// inbox tile. The label has a fixed height, so a long translation shrinks instead of growing out
// of its place.
theme::Widget<Image> Tile(SceneObject& grid, std::string name, LocalizableString id, PopupIcons icon, Action handler)
{
    const auto tile = theme::Shape(grid, std::move(name), theme::MIST, theme::SMALL_CORNER);
    theme::OnTap(tile, std::move(handler));
    theme::Icon(tile, "Icon", icon).Size(84).At(theme::TOP, 0, -32);
    theme::Label(tile, "Label", std::move(id), theme::STRONG.Sized(36))
        .Across(theme::BOTTOM, 24, 8)
        .Height(56)
        .ShrinkToFit();
    return tile;
}

void CommunityDisc(SceneObject& row, std::string name, std::string glyph, Action handler)
{
    const auto disc = theme::Shape(row, std::move(name), theme::CREAM, theme::ROUND).Size(theme::TOUCH_SIZE);
    theme::OnTap(disc, std::move(handler));
    theme::Glyph(disc, "Icon", std::move(glyph), theme::SEA, 56);
}

// Where the pause button was, so that a second tap there undoes the first.
void CloseDisc(SceneObject& icons, Action handler)
{
    // The corner, size and offsets have to follow those of the pause button in Build. If only one
    // of the two is moved, the second tap misses.
    const auto disc = theme::Shape(icons, "CloseMenu", theme::PAPER.WithAlpha(0.2f), theme::ROUND)
                          .Size(theme::TOUCH_SIZE)
                          .At(theme::TOP_LEFT, EDGE, -EDGE);
    theme::OnTap(disc, std::move(handler));
    theme::Icon(disc, "Icon", PopupIcons::Close, theme::PAPER);
}

} // namespace

void PauseView::Build(SceneObject& root)
{
    // The component is not on the menu object, so hiding the menu does not disable the view.
    auto& view = theme::Layer(root, theme::DEPTH_MENU).Add<PauseView>();
    // Only keys are kept here. RefreshEnergy localizes them together with the amounts, which lets
    // them follow a change of language.
    view.m_DailyDisplay = {"PV.Energy.Daily"};
    view.m_BonusDisplay = {"PV.Energy.Bonus"};

    view.m_MenuButton = theme::IconButton(root, "Pause", PopupIcons::Menu).At(theme::TOP_LEFT, EDGE, -EDGE);
    view.m_MenuButton->onClick += Bind(&view, &PauseView::OnPauseMenuButtonClicked);
    view.m_StoreButton = theme::IconButton(root, "Store", PopupIcons::Energy).At(theme::TOP_RIGHT, -EDGE, -EDGE);
    view.m_StoreButton->onClick += Bind(&view, &PauseView::OnStoreButtonClicked);
    view.m_StoreNewMark = theme::NewMark(view.m_StoreButton->object());
    // The soft currency store is the one that OpenStore shows later. The hard currency store is
    // built too, but this view keeps no reference to it.
    view.m_StoreView = StoreView::Build(root, StoreUtils::StoreID::SoftCurrency);
    StoreView::Build(root, StoreUtils::StoreID::HardCurrency);
    // Same corner as the store button, but one TOUCH_SIZE and one GAP further left, so that the
    // two stand side by side.
    view.m_ShareButton = theme::IconButton(root, "Share", PopupIcons::Share)
                             .At(theme::TOP_RIGHT, -EDGE - theme::TOUCH_SIZE - theme::GAP, -EDGE);
    view.m_ShareButton->onClick += Bind(&view, &PauseView::OnShareButtonClicked);
    view.m_ShareNewMark = theme::NewMark(view.m_ShareButton->object());

    // Inactive until ShowMenu brings it up through m_MainMenu.
    const auto menu = theme::Group(root, "Menu").Stretch().Inactive();
    const auto scrim = theme::Scrim(menu);
    // The scrim is itself a button with the handler of the close disc, so a tap beside the card
    // resumes the story.
    scrim.Add<Button>().onClick += Bind(&view, &PauseView::OnGlobalResumeButtonClicked);
    const auto band = theme::Group(scrim, "Band");
    // PlaceMenuIcons reads this scaler to find how much room a tall screen leaves above the band.
    view.m_Band = band.Add<ThinScreenScaler>();
    view.m_MenuIcons = theme::Group(band, "MenuIcons").Across(theme::TOP).Height(theme::TOUCH_SIZE + EDGE);
    CloseDisc(view.m_MenuIcons->object(), Bind(&view, &PauseView::OnGlobalResumeButtonClicked));
    const auto card = theme::Panel(menu, "Card").Width(theme::CARD_WIDTH).Column(theme::GAP, theme::MARGIN).FitHeight();
    // One coordinator holds both animations, so a single Show or Hide runs the fade of the scrim
    // and the pop of the card.
    view.m_MainMenu = theme::Together(menu, {theme::Fading(scrim), theme::Popping(card)});
    theme::Label(card, "Title", {"PV.Title"}, theme::TITLE).Height(88);

    const auto energy =
        theme::Shape(card, "Energy", theme::CREAM, theme::SMALL_CORNER).Row(theme::GAP, {36, theme::GAP});
    theme::OnTap(energy, Bind(&view, &PauseView::OnEnergyIconClicked));
    theme::Icon(energy, "Icon", PopupIcons::Energy).Size(132);
    const auto lines = theme::Group(energy, "Lines").Grow().Column(4);
    // The three lines get no text here. RefreshEnergy fills them when the menu is shown.
    view.m_DailyEnergyText = theme::Label(lines, "DailyEnergy", theme::STRONG).Align(TextAnchor::MiddleLeft);
    view.m_BonusEnergyText = theme::Label(lines, "BonusEnergy", theme::BODY).Align(TextAnchor::MiddleLeft);
    view.m_RefillEnergyText = theme::Label(lines, "Refill", theme::CAPTION).Align(TextAnchor::MiddleLeft);

    const auto tiles = TileGrid(card);
    Tile(tiles, "Boutique", {"UI.Pause.Boutique"}, PopupIcons::Boutique,
         Bind(&view, &PauseView::OnBoutiqueButtonClicked));
    view.m_InboxNewMark = theme::NewMark(
        Tile(tiles, "Inbox", {"UI.Pause.Inbox"}, PopupIcons::Inbox, Bind(&view, &PauseView::OnInboxButtonClicked)));
    // Hung on the pause button and not on a tile, to tell of unread messages while the menu is
    // closed.
    view.m_PauseNewMark = theme::NewMark(view.m_MenuButton->object());
    Tile(tiles, "Souvenirs", {"UI.Pause.Souvenirs"}, PopupIcons::Souvenirs,
         Bind(&view, &PauseView::OnSouvenirsButtonClicked));
    Tile(tiles, "Replay", {"UI.Pause.Adventures"}, PopupIcons::NewAdventure,
         Bind(&view, &PauseView::OnReplayButtonClicked));
    Tile(tiles, "Settings", {"UI.Pause.Settings"}, PopupIcons::Settings,
         Bind(&view, &PauseView::OnSettingsButtonClicked));
    Tile(tiles, "Support", {"UI.Pause.Support"}, PopupIcons::Support, Bind(&view, &PauseView::OnSupportButtonClicked));

    const auto community = theme::Group(card, "Community").Row(theme::GAP, {12, 0, 0, 0});
    theme::Label(community, "Label", {"UI.Pause.Community"}, theme::BODY.In(theme::MUTED))
        .Grow()
        .Align(TextAnchor::MiddleLeft);
    const auto pages = theme::Group(community, "Pages").Row(theme::GAP);
    CommunityDisc(pages, "Forum", "forum", Bind(&view, &PauseView::OnFacebookButtonClicked));
    CommunityDisc(pages, "Photos", "photo_camera", Bind(&view, &PauseView::OnInstagramButtonClicked));
    CommunityDisc(pages, "News", "rss_feed", Bind(&view, &PauseView::OnTwitterButtonClicked));
    // Both groups of pages are built, and ShowMenu activates one of them according to the store in
    // use.
    const auto chinesePages = theme::Group(community, "ChinesePages").Row(theme::GAP);
    CommunityDisc(chinesePages, "News", "rss_feed", Bind(&view, &PauseView::OnWeiboButtonClicked));
    CommunityDisc(chinesePages, "Videos", "videocam", Bind(&view, &PauseView::OnMiaopaiButtonClicked));
    view.m_SocialNetworkBtns = pages;
    view.m_ChineseSocialBtns = chinesePages;

    theme::Button(card, "Home", {"UI.Pause.Home"}, theme::QUIET_BUTTON)->onClick +=
        Bind(&view, &PauseView::OnHomeButtonClicked);
    // Unlike the scrim and the close disc, this goes straight to OnResumeButtonClicked, without
    // the back sound.
    theme::Button(card, "Resume", {"PV.Btn.Resume"}, PopupIcons::Play, theme::MAIN_BUTTON)->onClick +=
        Bind(&view, &PauseView::OnResumeButtonClicked);

    // Each page hands back its coordinator, which is all that OpenSubMenu needs to show it.
    view.m_InboxPanel = InboxView::Build(root);
    view.m_SouvenirPanel = SouvenirView::Build(root);
    view.m_ReplayPanel = ReplayView::Build(root);
    view.m_SettingsPanel = SettingsView::Build(root);
}

} // namespace Velmora
