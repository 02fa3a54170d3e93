// What the store's pop-ups add to the modal one, and the sandbox's sheet.

#include "engine/assets/AppResources.h"
#include "store/BoostDayPopup.h"
#include "store/FeaturingController.h"
#include "store/OfferPopupView.h"
#include "store/OneTimeOfferView.h"
#include "store/PurchaseSheet.h"
#include "store/StoreLook.h"

namespace Velmora {
namespace {

// A few heartbeats, which keep nobody waiting.
AnimationGraphic& Beckoning(SceneObject& element)
{
    // One beat is a swelling and a shrinking, so three beats make six steps.
    constexpr int BEATS = 3;
    constexpr float SWELL = 1.25f;

    auto& animation = element.AddComponent<AnimationGraphic>();
    // The beats go on while the game's time is stopped, and the player can press buttons during
    // them.
    animation.useUnscaledTime = true;
    animation.disableInputDuringAnimation = false;
    AnimationStep step;
    step.type = AnimationStep::AnimationType::Scale;
    step.tween = TweenfType::SineEaseInOut;
    step.scaleFrom = Vec3(1);
    step.scaleTo = Vec3(SWELL);
    for (int half = 0; half < 2 * BEATS; ++half) {
        animation.showStack.push_back(step);
        // Each pushed step is a copy, so swapping the ends turns the next one round: 1 to 1.25,
        // then 1.25 to 1. The even number of steps brings the element back to its own size.
        std::swap(step.scaleFrom, step.scaleTo);
    }
    return animation;
}

} // namespace

void OfferView::BuildParts(OfferModel& model)
{
    m_Model = model;
    // The rays, the picture and the icon hang under this group, which starts inactive, so none of
    // them is seen until the group is switched on. The price box hangs on the object itself and
    // does not depend on it.
    const auto showcase = theme::Group(object(), "Showcase").Height(340).Inactive();
    m_Showcase = showcase;
    m_ParticleFX = {theme::Rays(showcase, "Fx", 480)};
    m_Picture = theme::Picture(showcase, "OfferPicture").Size(320);
    m_Icon = theme::Picture(showcase, "OfferIcon").Size(200);
    m_PriceBox = PriceBox::Build(object());
}

void OneTimeOfferView::Build(SceneObject& root)
{
    // View and model sit on one object, and BuildParts gets the model as its base type, so the two
    // offer views share it.
    root.AddComponent<OneTimeOfferView>().BuildParts(root.AddComponent<OneTimeOfferModel>());
}

void OfferPopupView::Build(SceneObject& root)
{
    // The model has to be on this same object, because OfferPopupView::model() looks for it there.
    root.AddComponent<OfferPopupView>().BuildParts(root.AddComponent<OfferPopupModel>());
}

void BingePackPopupView::Build(SceneObject& root)
{
    // BingePackPopupView has no parts of its own: it finds the OfferPopupView on its object and
    // borrows it, so that one must be built here too.
    OfferPopupView::Build(root);
    root.AddComponent<BingePackPopupView>();
}

void BoostDayPopup::Build(SceneObject& popupRoot)
{
    auto& view = popupRoot.AddComponent<BoostDayPopup>();
    view.m_Popup = {.icon = PopupIcons::Energy, .centered = true, .outlined = true};
    view.m_PriceBox = PriceBox::Build(popupRoot);

    // Holds both the sign and the mascot, so switching m_Cat on or off takes the two together.
    const auto scene = theme::Group(popupRoot, "BoostScene").Height(340).Row(theme::GAP).Inactive();
    view.m_Cat = scene;
    const theme::Sign sign = theme::BoostSign(scene);
    // A rect turns and scales about its pivot, so the board moves as if hung from its top.
    sign.board.rect().pivot = theme::TOP;
    view.m_EnergyNowText = sign.now;
    view.m_EnergyDailyText = sign.day;
    theme::Mascot(scene, 300, 340);
}

FeaturingController& FeaturingController::Build(SceneObject& home, CustomButton& storeButton)
{
    auto& featuring = home.AddComponent<FeaturingController>();
    // ShowPopup looks these names up by the picture an advertisement asks for, and each is also
    // the file name under "store/". A new picture must be added here to be found.
    for (const std::string name : {"patisserie", "treasure"})
        featuring.m_Pictures.push_back({name, AppResources::Sprite("store/" + name)});
    featuring.m_BtnBackground = storeButton.GetComponent<Image>();
    // The icon is an image on the button's text element, not on the button. The animation goes on
    // that same element, so the icon swells while the background stays still.
    featuring.m_BtnImage = storeButton.text->GetComponent<Image>();
    featuring.m_BtnAnimation = Beckoning(*storeButton.text);
    // Fetch picks one colour and one icon from these pairs, so they must be set before its first
    // call.
    featuring.m_SoftColor = theme::ACCENT;
    featuring.m_HardColor = theme::GEM_BLUE;
    featuring.m_SoftIcon = theme::IconSprite(PopupIcons::Energy);
    featuring.m_HardIcon = theme::IconSprite(PopupIcons::HardCurrency);
    return featuring;
}

PurchaseSheet& PurchaseSheet::Build(SceneObject& root)
{
    auto& view = theme::Layer(root, theme::DEPTH_SHEET).Add<PurchaseSheet>();
    const auto scrim = theme::Scrim(root);
    // The sheet hangs one corner radius below the screen's edge, which hides its lower rounded
    // corners, and the bottom padding grows by the same amount to make up for it. Were CORNER 40,
    // the padding would be 112, with 72 of it in view.
    const auto sheet = theme::Panel(root, "Sheet")
                           .At(theme::BOTTOM, 0, -theme::CORNER)
                           .Width(1080)
                           .Column(theme::GAP, {96, 60, 96, 72 + theme::CORNER})
                           .FitHeight();
    view.m_Animation = theme::Together(root, {theme::Fading(scrim), theme::Sliding(sheet, {0, -480})});

    const auto heading = theme::Group(sheet, "Heading").Row(theme::GAP);
    theme::Glyph(heading, "Sign", "verified_user", theme::SEA);
    theme::Label(heading, "Title", {"Sandbox.Title"}, theme::STRONG.Sized(50)).Grow().Align(TextAnchor::MiddleLeft);
    // Built without a text; the view keeps it so that the price can be filled in for each
    // purchase.
    view.m_PriceText = theme::Label(heading, "Price", theme::STRONG.Sized(50));
    theme::Shape(sheet, "Rule", theme::MIST).Height(4);
    theme::Label(sheet, "Notice", {"Sandbox.Notice"}, theme::BODY.In(theme::MUTED)).Align(TextAnchor::MiddleLeft);

    const auto buttons = theme::Group(sheet, "Buttons").Row(theme::GAP, {0, theme::GAP, 0, 0});
    const auto cancel = theme::Button(buttons, "CancelPurchase", {"Popup.Btn.Cancel"}, theme::QUIET_BUTTON).Grow();
    // Going back counts as cancelling, so leaving the sheet that way never confirms a purchase.
    cancel->isBackButton = true;
    cancel->onClick += Bind(&view, &PurchaseSheet::Close, false);
    // Both buttons end in Close, and only the flag tells a confirmed purchase from a cancelled
    // one.
    theme::Button(buttons, "ConfirmPurchase", {"Sandbox.Buy"}, {theme::SEA, theme::PAPER}).Grow()->onClick +=
        Bind(&view, &PurchaseSheet::Close, true);
    return view;
}

} // namespace Velmora
