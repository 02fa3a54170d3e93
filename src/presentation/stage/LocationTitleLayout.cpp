/*
 * Lays out the location card near the bottom of its parent: a framed column with the name, a
 * separator, the description and the scene counter, whose texts are handed to the LocationTitle on
 * the card.
 */
#include "framework/theme/Theme.h"
#include "presentation/stage/LocationTitle.h"

namespace Velmora {

LocationTitle& LocationTitle::Build(SceneObject& parent)
{
    const auto card = theme::Shape(parent, "LocationTitle", theme::INK.WithAlpha(0.84f), theme::SMALL_CORNER)
                          .Width(theme::PAGE_WIDTH)
                          .At(theme::BOTTOM, 0, 240)
                          .Column(18, {60, 48})
                          .FitHeight();
    card->shadow = theme::CARD_SHADOW;
    // LocationTitle::OnCreate looks for a CanvasGroup on its own object, so this must be added
    // before the LocationTitle.
    card.Add<CanvasGroup>();
    // Floating keeps the frame out of the card's column, so it can stretch over the whole card, 14
    // units in from the edges.
    theme::Shape(card, "Frame", theme::GOLD.WithAlpha(0.7f), theme::SMALL_CORNER - 12)
        .Floating()
        .Stretch(14)
        ->borderWidth = 2;

    auto& title = card.Add<LocationTitle>();
    title.m_LocationName =
        theme::Label(card, "Name", theme::DISPLAY.Sized(84).In(theme::CREAM)).Height(108).ShrinkToFit();

    const auto separator = theme::Group(card, "Separator").Height(14).Row(theme::GAP);
    theme::Shape(separator, "Line", theme::GOLD).Size(132, 3);
    theme::Shape(separator, "Diamond", theme::GOLD).Size(14)->transform().localRotation = 45;
    theme::Shape(separator, "Line", theme::GOLD).Size(132, 3);

    title.m_LocationDesc = theme::Label(card, "Description", theme::BODY.Sized(38).In(theme::CREAM));
    title.m_SceneCounter = theme::Label(card, "SceneCounter", theme::CAPTION.In(theme::GOLD));
    return title;
}

} // namespace Velmora
