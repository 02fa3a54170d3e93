/*
 * Builds a blog post as one card: date, title, author, a rule, the typed text and a footer. The
 * widgets that change later are kept in the entry, which goes back to the caller still inactive.
 */
#include "framework/theme/Theme.h"
#include "presentation/dialogue/BlogEntry.h"
#include "presentation/dialogue/Writer.h"

namespace Velmora {

BlogEntry& BlogEntry::Build(SceneObject& parent)
{
    constexpr TextAnchor FLUSH_LEFT = TextAnchor::MiddleLeft;

    const auto card =
        theme::Panel(parent, "BlogEntry").Width(theme::PAGE_WIDTH).Column(theme::GAP, 60).FitHeight().Inactive();
    auto& entry = card.Add<BlogEntry>();
    entry.m_DateText = theme::Label(card, "Date", theme::CAPTION.In(theme::ACCENT)).Align(FLUSH_LEFT);
    entry.m_PostTitle = theme::Label(card, "Title", theme::TITLE).Align(FLUSH_LEFT);
    entry.m_AuthorText = theme::Label(card, "Author", theme::CAPTION).Align(FLUSH_LEFT);
    theme::Shape(card, "Rule", theme::MIST).Height(3);
    entry.m_Writer = card.Add<Writer>();
    // The Writer sits on the card and not on the label, so it has to be told which text to fill.
    entry.m_Writer->targetTextObject = theme::Label(card, "Post", theme::BODY).Align(TextAnchor::UpperLeft);

    const auto footer = theme::Group(card, "Footer").Height(theme::TOUCH_SIZE);
    const auto buttons = theme::Group(footer, "Buttons").Stretch();
    entry.m_Buttons = buttons;
    entry.m_HeartIcon = theme::Glyph(theme::Group(buttons, "Like").Size(theme::ICON_SIZE).At(theme::LEFT), "Heart",
                                     "favorite", theme::ACCENT);
    entry.m_LikesCountDisplay = theme::Label(buttons, "Likes", theme::STRONG)
                                    .Size(300, theme::ICON_SIZE)
                                    .At(theme::LEFT, theme::ICON_SIZE + theme::GAP)
                                    .Align(FLUSH_LEFT);
    // Moved left by a touch size and a gap, which leaves the right edge of the footer to Home.
    // Home stands outside the Buttons group, so hiding m_Buttons leaves it alone.
    entry.shareButton = theme::IconButton(buttons, "BlogShare", PopupIcons::Share, theme::QUIET_BUTTON)
                            .At(theme::RIGHT, -theme::TOUCH_SIZE - theme::GAP);
    entry.homeButton = theme::IconButton(footer, "BlogHome", "home", theme::MAIN_BUTTON).At(theme::RIGHT);
    return entry;
}

} // namespace Velmora
