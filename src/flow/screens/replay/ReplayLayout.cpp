/*
 * Builds the page of saved games: a header with a back button and waiting dots, and a scrolling
 * list with one row for each save slot. SlotRow lays out a row and stores its parts in a
 * SlotSaveItem, which ReplayView::ShowSlot later fills with texts, a picture and handlers. Build
 * returns the animation of the page, through which the pause menu shows it.
 */
#include "engine/assets/AppResources.h"
#include "engine/ui/ScrollRect.h"
#include "flow/layout/LayoutElementFitter.h"
#include "flow/screens/replay/ReplayView.h"
#include "framework/animation/Spinner.h"
#include "framework/theme/Theme.h"
#include "player/records/SaveSlotType.h"

namespace Velmora {
namespace {

// Width over height. It matches the raw thumbnails that ReplayView reads, 512 / 128 = 4, so these
// fill the frame uncropped.
constexpr float PICTURE_RATIO = 4;

SlotSaveItem& SlotRow(SceneObject& list, const std::string& name)
{
    const auto card = theme::ListCard(list, name).Width(theme::PAGE_WIDTH);
    auto& row = card.Add<SlotSaveItem>();

    const auto picture = theme::Shape(card, "Picture", Color::WHITE, 20).Height(228);
    picture->fit = Image::Fit::Cover;
    picture.Add<LayoutElementFitter>(LayoutElementFitter::AspectMode::WidthControlsHeight, false, PICTURE_RATIO);
    row.bgBackground = picture;
    const auto banner = theme::Shape(picture, "Banner", theme::INK.WithAlpha(0.8f), theme::ROUND)
                            .At(theme::BOTTOM_LEFT, 16, 16)
                            .Height(72)
                            .Row(0, {28, 0})
                            .FitWidth();
    row.title = banner;
    row.titleText =
        theme::Label(banner, name + "Names", theme::STRONG.In(theme::PAPER).Sized(theme::SMALLEST_TEXT + 2));
    row.content =
        theme::Label(card, name + "Episode", theme::SUBTITLE).Height(64).Align(TextAnchor::MiddleLeft).ShrinkToFit();

    const auto buttons = theme::Group(card, "Buttons").Row(theme::GAP);
    // Both labels start empty, because text, look and action depend on what the slot holds.
    // ShowSlot sets them through Offer.
    row.button1 = theme::Button(buttons, name + "Open", {}).Height(theme::TOUCH_SIZE).Grow();
    row.button2 = theme::Button(buttons, name + "Resume", {}).Height(theme::TOUCH_SIZE).Grow();
    return row;
}

} // namespace

AnimationCoordinator& ReplayView::Build(SceneObject& parent)
{
    const auto root = theme::Group(parent, "ReplayPage").Inactive();
    auto& view = root.Add<ReplayView>();
    view.m_NewStoryBtn = {"Rep.RV.NewStory"};
    view.m_SettingsBtn = {"Rep.RV.Details"};
    view.m_ResumeBtn = {"PV.Btn.Resume"};
    view.m_EmptySprite = AppResources::Sprite("empty_slot");

    const theme::Page page = theme::AsPage(root, {"Rep.RV.Title"});
    view.m_BackButton = page.backButton;
    view.m_BackButton->onClick += Bind(&view, &ReplayView::OnBackButtonClicked);
    view.m_Spinner = theme::WaitingDots(page.header, "Spinner").At(theme::RIGHT, -theme::MARGIN).Inactive();

    SceneObject& list = theme::ScrollList(page.body, "List").Stretch()->content->object();
    // Slots count from 1 and m_Slots from 0: the first row, at index 0, is for slot 1. UpdateView
    // relies on this when it passes i + 1.
    for (uint32_t number = 1; number <= SAVE_SLOT_COUNT; ++number)
        view.m_Slots.emplace_back(SlotRow(list, "Slot" + std::to_string(number)));
    return *page.animation;
}

} // namespace Velmora
