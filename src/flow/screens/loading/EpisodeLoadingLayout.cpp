/*
 * Lays out the loading screen: a picture over the whole screen, the episode's number, title and
 * progression near the top, and the load's text and bar near the bottom. The view fills these in
 * from OnCreate on, so the references have to be set by then.
 */
#include "engine/ui/Slider.h"
#include "flow/screens/loading/EpisodeLoadingView.h"
#include "framework/theme/Theme.h"

namespace Velmora {

void EpisodeLoadingView::Build(SceneObject& root)
{
    // It hides the game scene, which is set up behind it.
    auto& view = theme::Layer(root, theme::DEPTH_PAGE).Add<EpisodeLoadingView>();
    view.m_LoadingStr = {"UI.Loading.Episode"};
    view.m_DownloadingStr = {"UI.Loading.Download"};

    const auto backdrop = theme::Picture(root, "Backdrop", theme::BACKDROP).Stretch();
    backdrop->fit = Image::Fit::Cover;
    backdrop->color = Color::FromHex(0xC9C2DA);
    backdrop->bottomTint = Color::FromHex(0x3A3F66);
    // Takes the touches, so that none reach the scene behind.
    backdrop->raycastTarget = true;

    // Offsets count upwards: -192 lies below the top edge, and the footer's 168 above the bottom
    // one.
    const auto heading =
        theme::Group(root, "Heading").At(theme::TOP, 0, -192).Width(theme::PAGE_WIDTH).Column(theme::GAP).FitHeight();
    view.m_EpisodeNumber = theme::Label(heading, "EpisodeNumber", theme::STRONG.In(theme::GOLD));
    view.m_EpisodeTitle = theme::Label(heading, "EpisodeTitle", theme::DISPLAY.Sized(80).In(theme::CREAM));
    view.m_ProgressionText = theme::Label(heading, "Progression", theme::CAPTION.In(theme::CREAM));

    const auto footer =
        theme::Group(root, "Footer").At(theme::BOTTOM, 0, 168).Width(720).Column(theme::GAP).FitHeight();
    view.m_LoadingText = theme::Label(footer, "LoadingText", theme::BODY.In(theme::CREAM));
    view.m_ProgressBar = theme::ProgressBar(footer, "ProgressBar", theme::GOLD, theme::PAPER.WithAlpha(0.2f));
}

} // namespace Velmora
