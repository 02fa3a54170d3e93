/*
 * Builds the achievements page a single time, with one row for each known id. The bar and medal of
 * each row are kept in m_Rows under that id, and AchievementsView::Show later fills them in, so
 * nothing here depends on progress.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "flow/screens/achievements/AchievementsView.h"
#include "framework/theme/Theme.h"
#include "player/records/AchievementsID.h"

namespace Velmora {

void AchievementsView::Build(SceneObject& parent)
{
    const auto root = theme::Group(parent, "AchievementsPage").Inactive();
    auto& view = root.Add<AchievementsView>();
    const theme::Page page = theme::AsPage(root, {"Achievements.Title"});
    view.m_Animation = page.animation;
    view.m_BackButton = page.backButton;
    view.m_BackButton->onClick += Bind(&view, &AchievementsView::Close);

    SceneObject& list = theme::ScrollList(page.body, "List").Stretch()->content->object();
    for (const std::string id : AchievementsID::ALL) {
        const auto row = theme::ListRow(list, id);
        const auto badge = theme::Shape(row, "Badge", theme::MIST, theme::ROUND).Size(104);
        theme::Glyph(badge, "Icon", "star_border", ColorPalette::DISABLED_GREY);
        // The medal is stretched over the grey star, so switching this one object on or off is
        // enough to show completion.
        const auto medal = theme::Shape(badge, "Medal", theme::GOLD, theme::ROUND).Stretch();
        theme::Glyph(medal, "Icon", "star", theme::PAPER);

        const auto lines = theme::Group(row, "Lines").Grow().Column(8, {0, 0, 0, 8});
        // Both text keys are made from the id, so a new achievement needs a ".Title" and a ".Goal"
        // text.
        theme::Label(lines, "Title", {id + ".Title"}, theme::STRONG).Align(TextAnchor::MiddleLeft);
        theme::Label(lines, "Goal", {id + ".Goal"}, theme::CAPTION).Align(TextAnchor::MiddleLeft);
        view.m_Rows[id] = {theme::ProgressBar(lines, "Progress", theme::GOLD).Height(12), medal};
    }
}

} // namespace Velmora
