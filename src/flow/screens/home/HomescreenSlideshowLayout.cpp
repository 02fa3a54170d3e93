/*
 * Builds the carousel and its two kinds of card out of theme widgets. BlankPostcard makes what
 * both kinds share: face, window, caption, button and entrance animation. The two card builders
 * add a HomescreenSlideshowItem to it and wire its references and its click.
 * HomescreenSlideshow::Build makes the heading and the scrolling row, and keeps the row as
 * m_ItemsRoot, where HomescreenSlideshow::Init later puts the cards.
 */
#include "engine/ui/ScrollRect.h"
#include "flow/screens/home/HomescreenSlideshow.h"
#include "flow/screens/home/HomescreenSlideshowItem.h"
#include "framework/animation/Spinner.h"
#include "framework/theme/Theme.h"

// A row of postcards. Two fit, and the edge of the third shows that there is more.
namespace Velmora {
namespace {

constexpr float CARD_WIDTH = 396;
constexpr float CARD_HEIGHT = 264;
constexpr float BORDER = 10;
constexpr float CAPTION_HEIGHT = 66;
// The picture lies BORDER inside the card, so a radius smaller by as much keeps the two curves
// parallel.
constexpr float PICTURE_CORNER = theme::SMALL_CORNER - BORDER;

// What the builders need to finish a card. BlankPostcard fills it by position, so its return line
// must follow the order of these members.
struct Postcard {
    theme::Widget<> root;
    AnimationCoordinator& animation;
    theme::Widget<CustomButton> button;
    theme::Widget<> window;
    theme::Widget<Image> blank;
    theme::Widget<Text> title;
};

Postcard BlankPostcard(SceneObject& row, std::string name, LocalizableString title)
{
    const auto root = theme::Group(row, std::move(name)).Size(CARD_WIDTH, CARD_HEIGHT);
    const auto face = theme::Shape(root, "Face", theme::PAPER, theme::SMALL_CORNER).Stretch();
    // Leaves a picture area of 396 - 2 * 10 = 376 by 264 - 10 - 66 = 188, twice as wide as it is
    // high.
    const auto window = theme::Group(face, "Window").Stretch({BORDER, BORDER, BORDER, CAPTION_HEIGHT});
    const auto blank = theme::Shape(window, "Blank", theme::SEA, PICTURE_CORNER).Stretch();
    blank->bottomTint = theme::MUTED;
    // At 60 high and 4 from the edge, the caption stays within the 66 kept free under the window.
    const auto caption = theme::Label(face, "Title", std::move(title), theme::SUBTITLE.Sized(38))
                             .Across(theme::BOTTOM, 4, BORDER)
                             .Height(CAPTION_HEIGHT - 6)
                             .ShrinkToFit();
    return {root, theme::Together(root, {theme::Popping(root)}), theme::AsButton(face), window, blank, caption};
}

} // namespace

HomescreenSlideshowItem& HomescreenSlideshowItem::Build(SceneObject& row)
{
    const Postcard card = BlankPostcard(row, "Card", {});
    auto& item = card.root.Add<HomescreenSlideshowItem>();
    card.button->onClick += Bind(&item, &HomescreenSlideshowItem::OnClicked);
    item.m_AnimationComponent = card.animation;
    item.m_Title = card.title;
    item.m_DefaultLogo = card.blank;
    item.m_ThumbnailSpinner = theme::WaitingDots(card.window, "ThumbnailSpinner").Inactive();

    // Clear at first, so that the blank shows until the item sets a colour.
    const auto logo = theme::Shape(card.window, "Thumbnail", Color::CLEAR, PICTURE_CORNER).Stretch();
    logo->fit = Image::Fit::Cover;
    item.m_Logo = logo;
    item.m_LogoAnimation = theme::Fading(logo);
    // The picture can arrive at any moment, and its fade should not keep the card from being
    // tapped.
    item.m_LogoAnimation->disableInputDuringAnimation = false;
    // The tint for a locked episode's picture; OnThumbnailDownloaded chooses between this and
    // white.
    item.m_LockedOverlayColor = Color::FromHex(0x8C90A8);

    const auto lock = theme::Shape(card.window, "Locked", theme::GLASS, PICTURE_CORNER)
                          .Across(theme::BOTTOM)
                          .Height(96)
                          .Row(12, {16, 4})
                          .Inactive();
    theme::Glyph(lock, "Padlock", "lock", theme::PAPER, 44);
    item.m_RequiredCondition =
        theme::Label(lock, "Condition", theme::CAPTION.Sized(theme::SMALLEST_TEXT).In(theme::PAPER))
            .Grow()
            .Align(TextAnchor::MiddleLeft);
    item.m_LockedUI = lock;

    // Grows with the digits of the price. The item's Init hides the whole tag on a bought episode.
    const auto tag = theme::Shape(card.window, "PriceTag", theme::PAPER, theme::ROUND)
                         .At(theme::TOP_LEFT, BORDER, -BORDER)
                         .Height(56)
                         .Row(6, {12, 0, 18, 0})
                         .FitWidth();
    theme::Icon(tag, "Gem", PopupIcons::HardCurrency).Size(42);
    item.m_PriceText = theme::Label(tag, "Price", theme::STRONG.Sized(34));
    item.m_PriceTag = tag;
    item.m_NewMarkCoordinator = theme::NewMark(card.button).At(theme::TOP_RIGHT, -18, -18);
    return item;
}

HomescreenSlideshowItem& HomescreenSlideshowItem::BuildComingSoon(SceneObject& row)
{
    const Postcard card = BlankPostcard(row, "ComingSoon", {"Hom.SideEp.ComingSoonTitle"});
    // A ship on its way in, and parcels waiting on the quay: more stories are coming.
    const auto picture = theme::Picture(card.window, "Picture", "home/coming_soon").Stretch();
    picture->fit = Image::Fit::Cover;
    picture->cornerRadius = PICTURE_CORNER;
    // Only the animation is wired here. The other references stay unset, so Init must not be
    // called on this card.
    auto& item = card.root.Add<HomescreenSlideshowItem>();
    card.button->onClick += Bind(&item, &HomescreenSlideshowItem::OnComingSoonClicked);
    item.m_AnimationComponent = card.animation;
    return item;
}

HomescreenSlideshow& HomescreenSlideshow::Build(SceneObject& parent)
{
    const auto root = theme::Group(parent, "Slideshow").Height(theme::TOUCH_SIZE + CARD_HEIGHT);
    auto& slideshow = root.Add<HomescreenSlideshow>();
    // Starts empty: HomescreenSlideshow::Animate finds this coordinator by its type and adds the
    // cards as they are made.
    theme::Together(root, {});

    // The heading is its own help button, larger to the finger than to the eye.
    const auto help = theme::AsButton(theme::Shape(root, "SideEpisodesHelp", Color::CLEAR))
                          .At(theme::TOP_LEFT)
                          .Size(CARD_WIDTH, theme::TOUCH_SIZE);
    help->onClick += Bind(&slideshow, &HomescreenSlideshow::OnHelpButtonClicked);
    const auto heading = theme::Shape(help, "Heading", theme::GLASS, theme::ROUND)
                             .At(theme::BOTTOM_LEFT, 0, 16)
                             .Height(64)
                             .Row(12, {theme::GAP, 0, 12, 0})
                             .FitWidth();
    theme::Label(heading, "Label", {"Hom.SideEp.Title"}, theme::STRONG.Sized(32).In(theme::PAPER));
    theme::Glyph(heading, "Icon", "help_outline", theme::PAPER, 42);

    // The cards slide up to the poster's frame.
    const auto viewport =
        theme::Shape(root, "Carousel", Color::CLEAR).Across(theme::BOTTOM, 0, -theme::MARGIN).Height(CARD_HEIGHT);
    // The shape is clear, but it has to catch the drags that start in the gaps between cards.
    viewport->raycastTarget = true;
    viewport.Add<Mask>();
    // The viewport reaches a margin past the slideshow on both sides, and the row's padding brings
    // the first card back into line. The width follows the cards, which gives the scroll its
    // range.
    const auto cards = theme::Group(viewport, "Items")
                           .At(theme::TOP_LEFT)
                           .Height(CARD_HEIGHT)
                           .Row(theme::GAP, {theme::MARGIN, 0})
                           .FitWidth();
    auto& scroll = viewport.Add<ScrollRect>();
    scroll.axis = AXIS_X;
    scroll.content = cards;
    // HomescreenSlideshow::Animate counts the children of this object, so nothing but cards
    // belongs in it.
    slideshow.m_ItemsRoot = cards;
    return slideshow;
}

} // namespace Velmora
