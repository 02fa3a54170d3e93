/*
 * Builds the card that the pop-ups share and stores its parts in the members of PopupView. The
 * parts are made once; CreatePopup later fills them and switches them on or off for the pop-up at
 * hand. The rows of the card stand in the order of their creation: header, description, picture,
 * link, rewards, buttons. Frames, stars, text link and link badge start inactive and wait for a
 * pop-up that asks for them.
 */
#include "engine/ui/Button.h"
#include "flow/PopupView.h"
#include "flow/screens/language/LanguagePopup.h"
#include "framework/animation/Spinner.h"
#include "framework/theme/Theme.h"
#include "framework/utils/ConstantRotation.h"

namespace Velmora {
namespace {

// The most buttons a pop-up can have, as CreatePopup refuses a longer list. The rating pop-up uses
// all three.
constexpr int BUTTON_SLOTS = 3;
constexpr float LINK_BADGE_SIZE = 96;

// Serves both the card and the reward line. It floats over its parent instead of taking a place in
// the parent's layout, and stays hidden until a pop-up wants the outline.
theme::Widget<Image> GoldFrame(SceneObject& parent, std::string name, float inset, float cornerRadius)
{
    const auto frame =
        theme::Shape(parent, std::move(name), theme::GOLD, cornerRadius).Floating().Stretch(inset).Inactive();
    frame->borderWidth = 5;
    return frame;
}

// Stars that turn slowly on two corners of the card.
theme::Widget<> Sparkles(SceneObject& card)
{
    const auto sparkles = theme::Group(card, "Sparkles").Floating().Stretch().Inactive();
    for (const Vec2 corner : {theme::TOP_RIGHT, theme::BOTTOM_LEFT}) {
        const auto star = theme::Glyph(sparkles, "Star", "star", theme::GOLD, 88).At(corner);
        // The star turns about its pivot: in the centre, it spins on the spot instead of swinging
        // round one of its corners.
        star.rect().pivot = theme::CENTER;
        star.Add<ConstantRotation>(40.0f, true);
    }
    return sparkles;
}

} // namespace

void PopupView::Build(SceneObject& root)
{
    // The view does not sit on the "Popup" object made below, which OnClosed deactivates. So it
    // can still notice the back key while no pop-up is open.
    auto& view = theme::Layer(root, theme::DEPTH_POPUP).Add<PopupView>();
    view.m_ExitTitle = {"Popup.Exit.Title"};
    view.m_ExitContent = {"Popup.Exit.Content"};

    view.m_LanguagePopup = LanguagePopup::Build(root);

    const auto popup = theme::Group(root, "Popup").Stretch().Inactive();
    const auto scrim = theme::Scrim(popup);
    const auto card = theme::Panel(popup, "Card").Width(theme::CARD_WIDTH).Column(36, 60).FitHeight();
    // Joined into one animation, so that a single Show or Hide moves scrim and card together.
    view.m_Popup = theme::Together(popup, {theme::Fading(scrim), theme::Popping(card)});
    view.m_Scrim = scrim;
    view.m_Card = card;
    // The frame lies 16 inside the card, so it needs a smaller radius than the card for the two
    // curves to match.
    view.m_Outline = GoldFrame(card, "Outline", 16, theme::CORNER - 14);
    view.m_AnimOutline = Sparkles(card);

    // The outer group keeps a row of fixed height in the card; the inner one is just as wide as
    // icon and title need.
    const auto header =
        theme::Group(theme::Group(card, "Top").Height(104), "Header").Height(104).Row(theme::GAP).FitWidth();
    view.m_HeaderGroup = header.object().GetComponent<HorizontalLayoutGroup>();
    // From this width on, SetTitle fixes the header's width and shrinks the title.
    view.m_HeaderMaxWidth = theme::CARD_WIDTH - 120;
    view.m_IconImage = theme::Icon(header, "Icon", PopupIcons::Back).Size(80);
    view.m_TitleText = theme::Label(header, "Title", theme::TITLE).Align(TextAnchor::MiddleLeft);

    const auto description = theme::Label(card, "Description", theme::BODY).Align(TextAnchor::MiddleLeft);
    description->style.lineSpacing = 1.12f;
    view.m_DescriptionText = description;

    const auto picture = theme::Picture(card, "Picture").Height(400);
    picture->cornerRadius = theme::SMALL_CORNER;
    // Lets the picture receive presses, which the button added to it below depends on. That button
    // has no action until a pop-up with an image link gives it one.
    picture->raycastTarget = true;
    view.m_ContentImage = picture;
    view.m_HyperLinkImage = picture.Add<Button>();
    // A picture that leads somewhere says so, in the corner, as the links of the settings do.
    const auto badge = theme::Shape(picture, "OpensLink", theme::SEA, theme::ROUND)
                           .Size(LINK_BADGE_SIZE)
                           .At(theme::BOTTOM_RIGHT, -2 * theme::GAP, 2 * theme::GAP)
                           .Inactive();
    badge->shadow = theme::CARD_SHADOW;
    // Half the size of the badge: 96 / 2 = 48.
    theme::Glyph(badge, "Glyph", "open_in_new", theme::PAPER, LINK_BADGE_SIZE / 2);
    view.m_HyperLinkImageBadge = badge;

    const auto link =
        theme::Label(card, "Link", theme::STRONG.In(theme::SEA)).Height(theme::TOUCH_SIZE).ShrinkToFit().Inactive();
    link->raycastTarget = true;
    view.m_HyperLink = link.Add<Button>();

    const auto rewards = theme::Group(card, "Rewards").Height(128).Row(theme::GAP);
    // Keeps a pill together with its number, so that AmountBox::Show can switch the one and write
    // the other.
    const auto amountBox = [&](std::string name, PopupIcons icon, theme::ButtonLook look) {
        const theme::Amount amount = theme::AmountPill(rewards, std::move(name), icon, look);
        return AmountBox{amount.pill, amount.number};
    };
    view.m_RewardLine = rewards;
    view.m_RewardOutline = GoldFrame(rewards, "RewardOutline", 0, theme::ROUND);
    view.m_EnergyReward = amountBox("EnergyReward", PopupIcons::Energy, theme::GAIN_LOOK);
    view.m_HardCurrencyReward = amountBox("GemReward", PopupIcons::HardCurrency, theme::GAIN_LOOK);

    // The balance names itself, so that it does not read as a second reward.
    const theme::Amount balance =
        theme::AmountPill(rewards, "GemBalance", PopupIcons::HardCurrency, theme::QUIET_BUTTON);
    // The pill already holds its own parts, so the caption, added last, is moved to the front.
    theme::Label(balance.pill, "Caption", {"Popup.Reward.Balance"}, theme::BODY.In(theme::MUTED))
        .object()
        .SetSiblingIndex(0);
    view.m_CurrentHardAmount = {balance.pill, balance.number};

    const auto buttons = theme::Group(card, "Buttons").Column(theme::GAP, {0, 12, 0, 0});
    for (int slot = 0; slot < BUTTON_SLOTS; ++slot) {
        const auto button = theme::Button(buttons, "PopupButton" + std::to_string(slot), {});
        // Label and dots belong to the same button, and SetWaiting shows one or the other. The
        // label stays empty until SetButtons writes it.
        view.m_Buttons.push_back({button, theme::LabelOf(*button), theme::WaitingDots(button, "Spinner").Inactive()});
    }
}

} // namespace Velmora
