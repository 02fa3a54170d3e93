/*
 * Builds the calendar's panel, with its heading, grid and two buttons, and the cells of that grid
 * one at a time. DailyRewardView::Build leaves the panel inactive and the grid empty;
 * UpdateDisplay later clears the grid and fills it through DailyRewardItem::Build in day order. A
 * cell's type settles which parts it has: a Stamped cell gets a stamp alone, Future and Bonus
 * cells get a day and an amount, and Today gets all of these plus a button and a breathing border.
 */
#include "engine/ui/Button.h"
#include "flow/screens/calendar/DailyRewardView.h"
#include "framework/theme/Theme.h"

// A stamp card: five days to the row, each of which gets the cat's paw.
namespace Velmora {
namespace {

using Type = DailyRewardItem::Type;

// A row takes 5 * 168 + 4 * 12 = 888, and the card has to hold that inside its margins.
constexpr float CELL = 168;
constexpr float CELL_GAP = 12;

// A boost outranks a bonus here, while the icon in Build ranks them the other way round. A boosted
// bonus day thus has the boost's tint and the bonus's gift, and shows both.
Color ColorOf(Type type, bool boosted)
{
    if (boosted)
        return Lerp(theme::PAPER, theme::GAIN, 0.3f);
    return type == Type::Bonus ? Lerp(theme::PAPER, theme::GOLD, 0.4f) : theme::CREAM;
}

theme::Widget<Image> Stamp(SceneObject& cell, std::string name)
{
    return theme::Picture(cell, std::move(name), "stamp").Size(CELL);
}

// One slow breath of a frame, which keeps nobody waiting.
AnimationGraphic& Breathing(SceneObject& frame)
{
    auto& animation = frame.AddComponent<AnimationGraphic>();
    // The calendar sets the time scale to 0 while it is open, so on scaled time this would stand
    // still.
    animation.useUnscaledTime = true;
    animation.disableInputDuringAnimation = false;
    AnimationStep step;
    step.duration = 0.7f;
    step.tween = TweenfType::SineEaseInOut;
    step.alphaFrom = 1;
    step.alphaTo = 0.3f;
    animation.showStack.push_back(step);
    // The stack holds a copy of the first step, so the same variable can be turned round for the
    // way back: 1 to 0.3, then 0.3 to 1, 1.4 seconds in all. It ends at the alpha it began with.
    std::swap(step.alphaFrom, step.alphaTo);
    animation.showStack.push_back(step);
    return animation;
}

} // namespace

// The cell stays inactive until its parts and references are in place, so both ways out of this
// method have to activate it.
DailyRewardItem& DailyRewardItem::Build(SceneObject& grid, Type type, bool boosted)
{
    const auto cell = theme::Shape(grid, "Day", ColorOf(type, boosted), theme::SMALL_CORNER).Inactive();
    auto& item = cell.Add<DailyRewardItem>();
    item.m_Type = type;

    if (type == Type::Stamped) {
        // No two blows of a stamp fall alike.
        const auto tilt = static_cast<float>(grid.childCount() * 17 % 41) - 20;
        item.m_Stamp = Stamp(cell, "Stamp").Size(0.9f * CELL);
        // The tilt runs from -20 to 20 and follows from the child count alone: 1 gives 17 - 20 =
        // -3, 2 gives 14, 3 gives 51 % 41 - 20 = -10. As 17 and 41 share no factor, no value comes
        // back within 30 cells.
        item.m_Stamp->transform().localRotation = tilt;
        cell.object().SetActive(true);
        return item;
    }

    const bool isToday = type == Type::Today;
    const auto face = theme::Group(cell, "Face").Stretch();
    if (isToday) {
        const auto today = theme::Shape(face, "Today", theme::ACCENT, theme::SMALL_CORNER).Stretch();
        today->raycastTarget = true;
        // UpdateDisplay finds this Button by searching the cell's children and hangs
        // OnStampClicked on it, so a Button placed ahead of it would get the handler instead.
        today.Add<Button>().targetGraphic = today;
        const auto border = theme::Shape(face, "Border", theme::GOLD, theme::SMALL_CORNER + 8).Stretch(-8);
        border->borderWidth = 8;
        item.m_TodayAnimation = Breathing(border);
        item.m_TodayAnimation->onShow += Bind(&item, &DailyRewardItem::PlayTodayAnimation);
        // The group covers the face but not the two stamps, which hang from the cell, so the face
        // can fade without them.
        item.m_TodayCanvasGroup = face.Add<CanvasGroup>();

        item.m_BackStamp = Stamp(cell, "BackStamp");
        item.m_BackStamp->color.a = 0;
        item.m_Stamp = Stamp(cell, "Stamp").Inactive();
        item.m_InitialStampScale = 2.4f;
        item.m_InitialStampRotation = 40;
    }

    const theme::TextLook small = theme::CAPTION.Sized(theme::SMALLEST_TEXT);
    item.m_Day =
        theme::Label(face, "Number", {isToday ? "UI.DailyReward.Today" : ""}, isToday ? small.In(theme::PAPER) : small)
            .Across(theme::TOP, -6)
            .Height(44);
    const PopupIcons icon = type == Type::Bonus ? PopupIcons::Gift
                            : boosted           ? PopupIcons::Macaron3
                                                : PopupIcons::Energy;
    // The plate parts the icon from the accent colour behind it and shows (72 - 56) / 2 = 8 on
    // each side. It has to be made before the icon to lie beneath it.
    if (isToday)
        theme::Shape(face, "Plate", theme::PAPER, theme::ROUND).Size(72);
    theme::Icon(face, "Icon", icon).Size(isToday ? 56 : 68);
    item.m_Amount = theme::Label(face, "Amount", theme::STRONG.Sized(34).In(isToday ? theme::PAPER : theme::INK))
                        .Across(theme::BOTTOM, 4)
                        .Height(46);
    cell.object().SetActive(true);
    return item;
}

void DailyRewardView::Build(SceneObject& root)
{
    auto& view = theme::Layer(root, theme::DEPTH_CALENDAR).Add<DailyRewardView>();
    // The view's component is not on this panel, so hiding the panel leaves the view able to
    // finish its fade or await a price.
    const auto panel = theme::Group(root, "Calendar").Stretch().Inactive();
    view.m_GlobalCanvasGroup = panel.Add<CanvasGroup>();
    const auto scrim = theme::Scrim(panel);
    const auto card =
        theme::Panel(panel, "Card").Width(theme::PAGE_WIDTH).Column(theme::GAP, theme::MARGIN).FitHeight();
    view.m_Panel = theme::Together(panel, {theme::Fading(scrim), theme::Popping(card)});

    const auto heading = theme::Group(card, "Heading").Column(4);
    theme::Label(heading, "Title", {"UI.DailyReward.Title"}, theme::TITLE);
    view.m_Hint = theme::Label(heading, "Hint", theme::CAPTION);

    const auto days = theme::Group(card, "Days");
    auto& grid = days.Add<GridLayoutGroup>();
    grid.columns = 5;
    grid.cellSize = Vec2(CELL);
    grid.spacing = Vec2(CELL_GAP);
    view.m_Grid = days;

    view.m_MoreEnergyButton =
        theme::Button(card, "MoreEnergy", {"UI.DailyReward.More"}, PopupIcons::Macaron3, theme::GAIN_LOOK);
    view.m_MoreEnergyButton->onClick += Bind(&view, &DailyRewardView::OnMoreEnergyButtonClicked);
    // It has no text yet, because UpdateDisplay chooses between claiming and closing.
    view.m_ClaimButton = theme::Button(card, "Continue", {}, theme::MAIN_BUTTON);
    view.m_ClaimButton->onClick += Bind(&view, &DailyRewardView::OnClaimButtonClicked);
}

} // namespace Velmora
