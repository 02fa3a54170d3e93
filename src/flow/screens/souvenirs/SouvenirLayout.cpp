/*
 * Builds the gallery's scene objects in code: one function makes a row with its header, claim
 * button and two picture frames, the other makes the page with its list and the full-screen layer
 * for one picture. The page keeps the row builder as its row template, so rows are made later,
 * when the page is enabled. Nothing is loaded here; frames, texts and taps that depend on a
 * souvenir stay empty until the row is filled or a picture is shown.
 */
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "flow/screens/souvenirs/SouvenirItemController.h"
#include "flow/screens/souvenirs/SouvenirView.h"
#include "framework/animation/Spinner.h"
#include "framework/theme/Theme.h"

namespace Velmora {
namespace {

// The picture is shifted by 3% of its width to each side, so 52 units cover the shift of a picture
// up to about 1733 wide (1733 * 0.03 = 52).
constexpr float PAN_ROOM = 52; // beyond each side of the screen, so that no edge of the picture glides into view

} // namespace

void SouvenirItemController::Build(SceneObject& row)
{
    auto& view = theme::Widget<>(RectTransform::Of(row)).Column(0).Add<SouvenirItemController>();
    const auto card = theme::ListCard(row, "Card").Width(theme::PAGE_WIDTH);

    const auto header = theme::Group(card, "Header").Row(theme::GAP);
    view.episodeTitle =
        theme::Label(header, "Episode", theme::SUBTITLE).Height(72).Grow().Align(TextAnchor::MiddleLeft).ShrinkToFit();
    view.m_ClaimButton = theme::Button(header, "Claim", {}, theme::QUIET_BUTTON).Size(340, 104);
    // Whether there is anything to claim is known only when Fill runs, so the button starts
    // switched off.
    view.m_ClaimButton->setInteractable(false);
    theme::Icon(*view.m_ClaimButton->text, "Icon", PopupIcons::HardCurrency).Size(52).object().SetSiblingIndex(0);

    const auto pictures = theme::Group(card, "Pictures").Row(theme::GAP);
    int slot = 0;
    for (Thumbnail& thumbnail : view.m_Thumbnails) {
        // The counter is raised before use, so the frames are "Souvenir1" and "Souvenir2", in step
        // with the slots 1 and 2 that SouvenirView looks up.
        const auto frame =
            theme::Shape(pictures, "Souvenir" + std::to_string(++slot), theme::MIST, 20).Height(444).Grow();
        frame->fit = Image::Fit::Cover;
        // FillThumbnail looks for a Button on this frame; its action stays empty because the
        // souvenir is not known yet.
        theme::OnTap(frame, {});
        const auto lock = theme::Group(frame, "Lock").Stretch().Column(12, theme::GAP).Inactive();
        theme::Glyph(lock, "Icon", "lock", theme::PAPER, 96);
        theme::Label(lock, "Hint", {"SV.Locked"}, theme::CAPTION.In(theme::PAPER));
        // The order is that of Thumbnail's fields: image, spinner, lock.
        thumbnail = {frame, theme::WaitingDots(frame, "Spinner", theme::MUTED), lock};
    }
}

AnimationCoordinator& SouvenirView::Build(SceneObject& parent)
{
    const auto root = theme::Group(parent, "SouvenirPage").Inactive();
    auto& view = root.Add<SouvenirView>();
    view.m_UnlockDisplay = {"SV.Count"};
    view.m_EpisodeNum = {"Hom.LSV.EpisodeNumStr"};

    const theme::Page page = theme::AsPage(root, {"UI.Pause.Souvenirs"});
    view.m_BackButton = page.backButton;
    view.m_BackButton->onClick += Bind(&view, &SouvenirView::OnBackButtonClicked);
    view.m_UnlockCountText = theme::Label(page.header, "Count", theme::STRONG.In(theme::GOLD))
                                 .Size(144, 64)
                                 .At(theme::RIGHT, -theme::MARGIN)
                                 .Align(TextAnchor::MiddleRight)
                                 .ShrinkToFit();
    view.m_ScrollRect = theme::ScrollList(page.body, "List").Stretch();
    view.contentPanel = view.m_ScrollRect->content->object();
    view.rowTemplate = &SouvenirItemController::Build;

    const auto backdrop = theme::Scrim(root, theme::PAPER).Inactive();
    backdrop.Add<CanvasGroup>();
    // A tap anywhere on the backdrop only lowers a flag; the running picture routine sees that and
    // does the fading out.
    backdrop.Add<Button>().onClick += Bind(&view, &SouvenirView::CloseSouvenir);
    view.m_SouvenirBG = backdrop;
    view.m_PictureSpinner = theme::WaitingDots(backdrop, "Spinner", theme::MUTED);
    // The negative margin makes the frame wider than the screen by PAN_ROOM on each side. The
    // fitter gets its real ratio once a sprite is loaded.
    const auto picture =
        theme::Shape(theme::Group(backdrop, "Frame").Stretch({-PAN_ROOM, 0}), "SouvenirPicture", Color::WHITE);
    picture.Add<AspectRatioFitter>();
    view.m_SouvenirImage = picture;
    const auto close = theme::Shape(backdrop, "CloseSign", theme::GLASS, theme::ROUND)
                           .Size(theme::TOUCH_SIZE)
                           .At(theme::TOP_LEFT, 36, -36);
    theme::Icon(close, "Icon", PopupIcons::Close, theme::PAPER);
    return *page.animation;
}

} // namespace Velmora
