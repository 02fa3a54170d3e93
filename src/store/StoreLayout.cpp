/*
 * Lays out a store page, for gems or for energy, and hands the parts that change later to the
 * view, its containers and its slots. StoreView::Build makes the page: the awning, the notice, a
 * featured line above two plain ones, the mascot's corner and the waiting panel. It makes no cards
 * itself, but gives each container two functions that turn an empty root into a card, one for its
 * usual slot and one for the weekly slot. Those start with AddCard, since later children lie over
 * its panel and the new mark joins the entrance it returns.
 */
#include "engine/ui/Button.h"
#include "framework/animation/AnimationCoordinator.h"
#include "framework/animation/Spinner.h"
#include "store/StoreLook.h"
#include "store/StoreSlotContainer.h"
#include "store/StoreView.h"

// A stall under a striped awning: two featured cards, and four plain ones below them.
namespace Velmora {
namespace {

using theme::GAP;

// Two cards and the gap between them fill the page's width exactly.
constexpr float SLOT_WIDTH = (theme::PAGE_WIDTH - GAP) / 2;
// The two card heights are the least a line gets. They are also the reference for the logo's
// place, so a change here moves the logos too.
constexpr float STATIC_HEIGHT = 456;
constexpr float DYNAMIC_HEIGHT = 564;
constexpr float RIBBON_HEIGHT = 88;
constexpr float AWNING_HEIGHT = 72;
constexpr float LOGO_BOTTOM = 216;

// Returns the slot's show, which the store plays.
AnimationCoordinator& AddCard(SceneObject& root, CommonStoreSlot& slot)
{
    RectTransform::Of(root).Stretch();
    auto& entrance = theme::Together(root, {theme::Popping(root)});
    const auto card = theme::Panel(root, "Card").Stretch();
    card->shadow = theme::ROW_SHADOW;
    card->bottomTint = Color::FromHex(0xFFF6E8);
    // The whole card is a second button, so a tap beside the price counts as well.
    slot.alternativeValidationButtons = {card.Add<Button>()};
    return entrance;
}

theme::Widget<Image> AddCounter(SceneObject& parent, CommonStoreSlot& slot)
{
    const theme::Tag counter = theme::PillTag(parent, "Counter", theme::PLAIN_BUTTON);
    // PillTag has already put its text into the row, so the clock is moved to the front to stand
    // before it.
    theme::Glyph(counter.pill, "Clock", "schedule", theme::GOLD, 34).object().SetSiblingIndex(0);
    slot.expirationCounterLabel = counter.text;
    return counter.pill;
}

// The logo keeps its place in proportion when a taller screen makes the card taller.
void AddLogo(SceneObject& root, CommonStoreSlot& slot, float size, float cardHeight)
{
    const auto logo = theme::Picture(root, "Logo").Size(size).At(theme::BOTTOM);
    // Both y anchors take the same fraction of the card's height. On a plain card that is 216 /
    // 456, about 0.47, so a card that has grown to 500 has its logo at about 237 instead of 216.
    logo.rect().anchorMin.y = logo.rect().anchorMax.y = LOGO_BOTTOM / cardHeight;
    slot.logoComponent = logo;
    // The counter is the logo's child and moves along with it.
    AddCounter(logo, slot).At(theme::BOTTOM);
}

// The button with all that hangs on it. The tags sit that far below the card's top.
theme::Widget<> AddButton(SceneObject& root, CommonStoreSlot& slot, theme::ButtonLook look, float tagDrop)
{
    // The group covers the whole card, which is why the tags inside it can be measured from the
    // card's top.
    const auto group = theme::Group(root, "Button").Stretch();
    slot.validationButton =
        theme::Button(group, "Buy", {}, look).Across(theme::BOTTOM, GAP, GAP).Height(theme::TOUCH_SIZE);
    // The price is the button's own label, which is created empty and written through the slot.
    slot.priceLabel = theme::LabelOf(*slot.validationButton);
    slot.originalPriceLabel = theme::StruckLabel(group, "DiscountedPrice", theme::CAPTION)
                                  .At(theme::BOTTOM_RIGHT, -32, 156)
                                  .Height(48)
                                  .FitWidth();

    // The tags share one corner, so two that are shown together cover each other. Those without an
    // id start empty, and the slot keeps their labels to write the figure.
    const auto tag = [&](std::string name, theme::ButtonLook tagLook, LocalizableString id = {}) {
        const theme::Tag made = theme::PillTag(group, std::move(name), tagLook, std::move(id));
        made.pill.At(theme::TOP_LEFT, -10, -tagDrop).object().transform().localRotation = 6;
        return made.text;
    };
    slot.discountTagLabel = tag("TagDiscount", theme::MAIN_BUTTON);
    slot.currencyPercentageBonusText = tag("TagCurrencyBonus", {theme::GAIN, theme::INK});
    tag("TagBestSeller", {theme::SEA, theme::PAPER}, {"PV.Store.BestSeller"});
    tag("TagBestOffer", {theme::GOLD, theme::INK}, {"PV.Store.BestOffer"});
    return group;
}

// The slot's energyLabel holds the amount in a gem slot too; only the icon and the row's name tell
// the currencies apart.
void AddAmount(SceneObject& button, CommonStoreSlot& slot, PopupIcons currency)
{
    const auto row = theme::Group(button, currency == PopupIcons::Energy ? "TagEnergy" : "TagGems")
                         .Across(theme::BOTTOM, 150)
                         .Height(66)
                         .Row(8);
    theme::Icon(row, "Icon", currency).Size(60);
    slot.energyLabel = theme::Label(row, "Amount", theme::STRONG.Sized(52));
}

// The mark pops with the card, unless the slot has switched its animation off with the mark.
void AddNewMark(SceneObject& parent, AnimationCoordinator& entrance)
{
    const auto mark = theme::NewMark(parent).At(theme::TOP_RIGHT, 4, 4);
    entrance.showStack.push_back({.target = Ref<BaseAnimation>(mark)});
}

// Adds the rays, the golden border and the title band in that order, so that the band lies over
// the border and the border over the rays. The right margin of the title is a parameter because
// the weekly band needs room there for its help button.
theme::Widget<Image> AddRibbon(SceneObject& root, DynamicStoreSlot& slot, AnimationCoordinator& entrance, Color color,
                               float titleRightMargin)
{
    theme::Rays(root, "Fx", 440).rect().anchoredPosition.y = 56;
    theme::Shape(root, "Border", theme::GOLD, theme::CORNER).Stretch()->borderWidth = 7;
    const auto header = theme::Shape(root, "Header", color, 30).Across(theme::TOP, -16, 16).Height(RIBBON_HEIGHT);
    slot.titleLabel = theme::Label(header, "Title", theme::SUBTITLE.Sized(44).In(theme::PAPER))
                          .Stretch({GAP, 4, titleRightMargin, 4})
                          .ShrinkToFit();
    AddNewMark(header, entrance);
    return header;
}

// The slot type and the currency are template parameters, so each combination is an ordinary
// function that takes only the root, and a container can be given its address.
template <class Slot, PopupIcons CURRENCY>
CommonStoreSlot& StaticSlot(SceneObject& root)
{
    auto& slot = root.AddComponent<Slot>();
    AnimationCoordinator& entrance = AddCard(root, slot);
    AddLogo(root, slot, 220, STATIC_HEIGHT);
    const auto button = AddButton(root, slot, theme::PLAIN_BUTTON, 12);
    AddAmount(button, slot, CURRENCY);
    AddNewMark(button, entrance);
    return slot;
}

template <class Slot, PopupIcons CURRENCY>
CommonStoreSlot& DynamicSlot(SceneObject& root)
{
    auto& slot = root.AddComponent<Slot>();
    AnimationCoordinator& entrance = AddCard(root, slot);
    AddRibbon(root, slot, entrance, CURRENCY == PopupIcons::Energy ? theme::ACCENT : theme::GEM_BLUE, GAP);
    AddLogo(root, slot, 232, DYNAMIC_HEIGHT);
    // The tags hang 88 + 48 = 136 below the card's top, clear of the ribbon.
    AddAmount(AddButton(root, slot, theme::MAIN_BUTTON, RIBBON_HEIGHT + 48), slot, CURRENCY);
    return slot;
}

CommonStoreSlot& WeeklySlot(SceneObject& root)
{
    auto& slot = root.AddComponent<WeeklyStoreSlot>();
    AnimationCoordinator& entrance = AddCard(root, slot);
    // The sign is lowered by the ribbon's height, so that it seems to hang from the ribbon.
    theme::BoostSign(root).board.At(theme::TOP, 0, -RIBBON_HEIGHT);
    const auto header = AddRibbon(root, slot, entrance, theme::SEA, 88);
    // The sign was added before the ribbon, which leaves the order Card, Sign, Fx. Index 1 puts
    // the rays between the two, behind the sign but still in front of the panel.
    root.FindChild("Fx")->SetSiblingIndex(1);
    const auto help = theme::IconButton(header, "HelpButton", "help", {Color::CLEAR, theme::PAPER});
    help.At(theme::RIGHT, 12);
    // This card has a sign in place of the logo, so the counter hangs on the card itself.
    AddCounter(root, slot).At(theme::BOTTOM_LEFT, GAP, 150);
    AddButton(root, slot, theme::MAIN_BUTTON, RIBBON_HEIGHT + 20);
    return slot;
}

// At least that tall in its column, and growing by its share of the room that a taller screen leaves.
theme::Widget<> Tall(theme::Widget<> element, float height, float share)
{
    LayoutElement& overrides = theme::Arranging::Overrides(element.rect());
    overrides.preferredSize[AXIS_Y] = height;
    overrides.flexible[AXIS_Y] = share;
    return element;
}

// The stripes are 144 tall but raised by 72, so only their lower half reaches into the body, in
// the room that the stall leaves free at its top. An odd number of stripes gives both ends the
// store's colour: six coloured ones, with five pale ones between them.
void AddAwning(SceneObject& body, Color color)
{
    constexpr int STRIPES = 11;
    const auto awning = theme::Group(body, "Awning").Across(theme::TOP, AWNING_HEIGHT).Height(2 * AWNING_HEIGHT).Row(0);
    for (int stripe = 0; stripe < STRIPES; ++stripe)
        theme::Shape(awning, "Stripe", stripe % 2 == 0 ? color : theme::PAPER, theme::ROUND)
            .Height(2 * AWNING_HEIGHT)
            .Grow()
            ->shadow = theme::ROW_SHADOW;
}

StoreSlotContainer& AddContainer(SceneObject& line, Vec2 side, StoreSlotContainer::SlotTemplate slotTemplate)
{
    // As tall as its line, which grows with the screen.
    const auto place = theme::Group(line, "Container").At(side).Width(SLOT_WIDTH);
    // With the y anchors at 0 and 1, sizeDelta.y is the difference from the line's height, so 0
    // means exactly as tall as the line.
    place.rect().anchorMin.y = 0;
    place.rect().anchorMax.y = 1;
    place.rect().sizeDelta.y = 0;
    // Covers the place of the card while the container waits; it is inactive until the container
    // switches it on.
    const auto waiting =
        theme::Shape(place, "Spinner", theme::PAPER.WithAlpha(0.6f), theme::CORNER).Stretch().Inactive();
    theme::WaitingDots(waiting, "Dots", theme::ACCENT);

    auto& container = place.Add<StoreSlotContainer>();
    container.isPermanent = true;
    container.defaultSlotTemplate = slotTemplate;
    // Any of the places can take the weekly card, whichever template it uses otherwise.
    container.periodicalSlotTemplate = &WeeklySlot;
    container.spinner = waiting;
    return container;
}

} // namespace

StoreView& StoreView::Build(SceneObject& parent, StoreUtils::StoreID storeID)
{
    // The layout is the same for both stores. This flag picks the view's class, the texts, the
    // colours and the slot types, and it leaves the help button to the energy store.
    const bool sellsGems = storeID == StoreUtils::StoreID::HardCurrency;
    SceneObject& root = parent.CreateChild(sellsGems ? "GemStore" : "EnergyStore", false);
    theme::Layer(root, theme::DEPTH_STORE);
    StoreView& view = sellsGems ? root.AddComponent<HCStoreView>() : root.AddComponent<StoreView>();
    view.m_StoreID = storeID;

    const theme::Page page = theme::AsPage(root, {sellsGems ? "PV.Store.GemTitle" : "PV.Store.EnergyTitle"});
    view.m_AnimationCoordinator = page.animation;
    view.m_BackButton = page.backButton;
    if (!sellsGems)
        theme::IconButton(page.header, "EnergyHelp", "help_outline", {theme::PAPER.WithAlpha(0.14f), theme::PAPER})
            .At(theme::RIGHT, -36)
            ->onClick += Bind(&view, &StoreView::OnHelpButtonClick);
    AddAwning(page.body, sellsGems ? theme::GEM_BLUE : theme::ACCENT);

    const auto stall = theme::Group(page.body, "Stall").Stretch({0, AWNING_HEIGHT, 0, GAP}).Column(16);
    const auto notice = theme::Group(stall, "Notice").Height(64).Row(12);
    theme::Icon(notice, "Icon", sellsGems ? PopupIcons::HardCurrency : PopupIcons::Energy).Size(52);
    view.m_HeaderText = theme::Label(notice, "HeaderText", theme::BODY);

    // A screen taller than the reference one makes the cards taller, rather than leaving bands above and below them.
    const auto shelves =
        Tall(theme::Group(stall, "Shelves").Width(theme::PAGE_WIDTH), DYNAMIC_HEIGHT + 2 * (GAP + STATIC_HEIGHT), 1);
    const auto bundles = theme::Group(shelves, "Bundles").Stretch().Column(GAP, {}, TextAnchor::UpperCenter);
    // The coordinator starts with no animations of its own, as the cards do not exist yet.
    view.m_BundleContainer = theme::Together(bundles, {});
    // Each line's share equals its least height, so spare room is split in proportion and the
    // lines keep their ratio. Of 100 spare units, the featured line gets 564 / 1476, about 38, and
    // each plain line about 31.
    const auto featured = Tall(theme::Group(bundles, "Featured"), DYNAMIC_HEIGHT, DYNAMIC_HEIGHT);
    view.m_LineA = Tall(theme::Group(bundles, "LineA"), STATIC_HEIGHT, STATIC_HEIGHT);
    view.m_LineB = Tall(theme::Group(bundles, "LineB"), STATIC_HEIGHT, STATIC_HEIGHT);

    const auto plain = sellsGems ? &StaticSlot<HCStaticSlot, PopupIcons::HardCurrency>
                                 : &StaticSlot<CommonStoreSlot, PopupIcons::Energy>;
    const auto special = sellsGems ? &DynamicSlot<HCDynamicStoreSlot, PopupIcons::HardCurrency>
                                   : &DynamicSlot<DynamicStoreSlot, PopupIcons::Energy>;
    // The order is not the one on screen: 0 to 3 are the plain places, line by line, and 4 and 5
    // the featured ones, which stand above them. Code that goes by index depends on this.
    view.m_StoreSlotContainers = {
        AddContainer(*view.m_LineA, theme::LEFT, plain), AddContainer(*view.m_LineA, theme::RIGHT, plain),
        AddContainer(*view.m_LineB, theme::LEFT, plain), AddContainer(*view.m_LineB, theme::RIGHT, plain),
        AddContainer(featured, theme::LEFT, special),    AddContainer(featured, theme::RIGHT, special)};

    // Exactly as large as a featured card and in the right-hand one's place, so the cat can fill
    // that place when no card does. It comes after the containers in the line and would lie over a
    // card there.
    const auto corner =
        theme::Group(featured, "CatCorner").At(theme::BOTTOM_RIGHT).Size(SLOT_WIDTH, DYNAMIC_HEIGHT).Inactive();
    theme::Picture(corner, "Cushion", "store/cushion").At(theme::BOTTOM);
    // Raised by 76 to sit on the cushion, not in front of its lower edge.
    theme::Mascot(corner, 400, 450).At(theme::BOTTOM, 0, 76);
    view.m_Cat = corner;

    // Added last, so that it lies over the stall when the view switches it on.
    const auto waiting = theme::Group(page.body, "Waiting").Stretch().Inactive();
    theme::Label(waiting, "Text", {"PV.Store.Wait"}, theme::SUBTITLE).Across(theme::CENTER, 180).Height(80);
    theme::WaitingDots(waiting, "Dots", theme::ACCENT).At(theme::CENTER, 0, 80);
    view.m_WaitValidationPanel = waiting;
    return view;
}

} // namespace Velmora
