/*
 * Lays out the inbox page and its rows. Build makes a hidden page and hands the view its colours,
 * its icons and BuildRow, the function that furnishes a row for a message. The two sides meet in
 * the child names set here: InboxView looks up Title, Icon, Notif and Spinner by name, so a rename
 * has to be made in both.
 */
#include "engine/assets/AppResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "flow/screens/inbox/InboxView.h"
#include "framework/animation/Spinner.h"
#include "framework/theme/Icons.h"
#include "framework/theme/Theme.h"

namespace Velmora {
namespace {

void BuildRow(SceneObject& root)
{
    const auto row = theme::Widget(root.AddComponent<Image>()).Size(theme::PAGE_WIDTH, 192);
    row->cornerRadius = theme::SMALL_CORNER;
    row->shadow = theme::ROW_SHADOW;
    row->raycastTarget = true;
    row.Add<Button>().targetGraphic = row;

    // A disc of 132 in a row of 192 leaves (192 - 132) / 2 = 30 above and below, the same as the
    // offset from the left.
    const auto disc = theme::Shape(row, "Disc", theme::CREAM, theme::ROUND).Size(132).At(theme::LEFT, 30);
    theme::Picture(disc, "Icon").Size(100);
    theme::Label(row, "Title", theme::SUBTITLE)
        .Stretch({192, theme::GAP, 96, theme::GAP})
        .Align(TextAnchor::MiddleLeft)
        .ShrinkToFit();
    theme::Shape(row, "Notif", theme::ACCENT, theme::ROUND).Size(32).At(theme::RIGHT, -theme::MARGIN);
    // Hidden until SetSpinnerOnSelectedMessage swaps it with the title.
    theme::WaitingDots(row, "Spinner", theme::INK).Inactive();
}

} // namespace

AnimationCoordinator& InboxView::Build(SceneObject& parent)
{
    // Starts inactive, since OnEnable needs the panel, the icons and the empty notice that are set
    // below.
    const auto root = theme::Group(parent, "InboxPage").Inactive();
    const theme::Page page = theme::AsPage(root, {"UI.Pause.Inbox"});
    auto& view = root.Add<InboxView>();
    view.m_BackButton = page.backButton;
    view.m_BackButton->onClick += Bind(&view, &InboxView::OnBackButtonClicked);

    view.contentPanel = theme::ScrollList(page.body, "Messages").Stretch()->content->object();
    view.rowTemplate = &BuildRow;
    view.m_UnreadMessageColor = theme::PAPER;
    view.m_ReadMessageColor = Color::FromHex(0xF1E8DA);
    // A drawn picture for each kind of letter, from the plain one to the gift of gems.
    view.m_Icons = {AppResources::Sprite("inbox/letter"),       AppResources::Sprite("inbox/postcard"),
                    theme::IconSprite(PopupIcons::Energy),      AppResources::Sprite("inbox/notice"),
                    AppResources::Sprite("inbox/letterbox"),    theme::IconSprite(PopupIcons::Gift),
                    theme::IconSprite(PopupIcons::HardCurrency)};

    const auto empty = theme::Group(page.body, "Empty").Width(theme::CARD_WIDTH).Column(theme::GAP).FitHeight();
    theme::Icon(empty, "Icon", PopupIcons::Inbox, theme::SEA).Size(192);
    theme::Label(empty, "Text", {"UI.Inbox.Empty"}, theme::SUBTITLE.In(theme::MUTED));
    // The whole group is kept, so that picture and text come and go together.
    view.m_InboxEmptyText = empty;
    return *page.animation;
}

} // namespace Velmora
