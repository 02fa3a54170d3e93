/*
 * Builds the phone card that PhoneView drives: a display with portrait, caller, status, voice bars
 * and a call button. Cycle components animate the bars and the button by themselves, while
 * PhoneView only fills in the contents, moves the card and switches the button off.
 */
#include "engine/ui/Button.h"
#include "framework/animation/Cycle.h"
#include "framework/theme/Theme.h"
#include "presentation/stage/PhoneView.h"

namespace Velmora {
namespace {

constexpr Vec2 PHONE_SIZE{480, 820};
constexpr float PORTRAIT_SIZE = 288;
constexpr float BUTTON_SIZE = 144;
constexpr float BUTTON_HEIGHT = 56; // above the foot of the display

// Stretched 16 units in from the body, the display measures 448 by 788 on a phone of 480 by 820.
theme::Widget<Image> Display(SceneObject& phone)
{
    const auto display = theme::Shape(phone, "Display", Color::FromHex(0x5B4A7E), 60).Stretch(16);
    display->bottomTint = Color::FromHex(0x58A0A0);
    theme::Shape(display, "Speaker", Color::FromHex(0x11161F), theme::ROUND).Size(128, 28).At(theme::TOP, 0, -20);
    return display;
}

// Bars that move like a voice. The call button lies over them until it has been pressed.
void VoiceBars(SceneObject& display)
{
    constexpr int BAR_COUNT = 5;
    const auto bars = theme::Group(display, "Voice").Size(BUTTON_SIZE).At(theme::BOTTOM, 0, BUTTON_HEIGHT);
    for (int i = 0; i < BAR_COUNT; ++i) {
        // Counts from the middle bar, so the five places run from -2 to 2. At 24 units a step, the
        // centres lie from -48 to 48.
        const float place = static_cast<float>(i) - (BAR_COUNT - 1) * 0.5f;
        const auto bar = theme::Shape(bars, "Bar", theme::GAIN, theme::ROUND).Width(12).At(theme::CENTER, place * 24);
        bar.Add<Cycle>(1.1f, [=](float phase) {
            // The middle bar swings by 45 percent around 64, between 35.2 and 92.8, and the
            // outermost around 36. The shift of 2 * place makes the movement travel across the
            // bars instead of lifting them together.
            bar.rect().sizeDelta.y = (64 - 14 * std::abs(place)) * (1 + 0.45f * std::sin(2 * PI * phase + 2 * place));
        });
    }
}

theme::Widget<Button> CallButton(SceneObject& display)
{
    const auto button = theme::Group(display, "CallButton").Size(BUTTON_SIZE).At(theme::BOTTOM, 0, BUTTON_HEIGHT);
    const auto wave = theme::Shape(button, "Wave", theme::GAIN, theme::ROUND).Stretch();
    const auto disc = theme::Shape(button, "Disc", theme::GAIN, theme::ROUND).Stretch();
    const auto receiver = theme::Glyph(disc, "Receiver", "call", theme::PAPER, 80);
    // Over one cycle the wave grows from 1 to 1.6 times its size while its alpha falls from 0.6 to
    // 0, so its jump back to the start is not seen.
    button.Add<Cycle>(1.2f, [=](float phase) {
        wave->transform().localScale = Vec3(1 + 0.6f * phase);
        wave->color.a = 0.6f * (1 - phase);
        // The receiver shakes only in the first half of a cycle: the swing is limited to 28 * 0.5
        // = 14 at the start, shrinks to 0 at phase 0.5 and stays there.
        receiver->transform().localRotation = 28 * std::sin(12 * PI * phase) * std::max(0.0f, 0.5f - phase);
    });

    // The disc catches the touch for the button, whose own object is a bare group with no graphic.
    disc->raycastTarget = true;
    auto& press = button.Add<Button>();
    press.targetGraphic = disc;
    return press;
}

} // namespace

PhoneView& PhoneView::Build(SceneObject& parent)
{
    // A layer of its own, so that closed eyelids hide the card as they hide the stage.
    const auto root = theme::Group(parent, "PhoneView").Stretch();
    theme::Layer(root.object(), theme::DEPTH_PHONE);
    auto& view = root.Add<PhoneView>();
    view.m_StartCall = {"Hud.Phone.StartCall"};
    view.m_IncomingCall = {"Hud.Phone.IncomingCall"};
    view.m_Calling = {"Hud.Phone.Calling"};

    // Only the phone starts inactive. The PhoneView sits on the root above it, and BeginCall
    // switches the phone on.
    const auto phone = theme::Shape(root, "Phone", Color::FromHex(0x11161F), 76)
                           .Size(PHONE_SIZE.x, PHONE_SIZE.y)
                           .At(theme::CENTER, 0, 300)
                           .Inactive();
    phone->shadow = theme::CARD_SHADOW;
    view.m_PhoneTransform = phone;
    theme::Shape(phone, "Rim", theme::CREAM.WithAlpha(0.5f), 76).Stretch()->borderWidth = 3;

    const auto display = Display(phone);
    const auto ring =
        theme::Shape(display, "Ring", theme::CREAM, theme::ROUND).Size(PORTRAIT_SIZE).At(theme::TOP, 0, -96);
    const auto portrait = theme::Picture(ring, "Portrait").Stretch(8);
    portrait->cornerRadius = theme::ROUND;
    view.m_Portrait = portrait;
    view.m_CharacterText = theme::Label(display, "Caller", theme::TITLE.In(theme::PAPER))
                               .Height(84)
                               .Across(theme::TOP, -404, theme::GAP)
                               .ShrinkToFit();
    view.m_CallStatusText = theme::Label(display, "Status", theme::CAPTION.In(theme::CREAM))
                                .Height(48)
                                .Across(theme::TOP, -488, theme::GAP)
                                .ShrinkToFit();

    // The bars are made before the button, which has the same size and place and so covers them
    // until it is switched off.
    VoiceBars(display);
    const auto button = CallButton(display);
    button->onClick += Bind(&view, &PhoneView::OnCallButton);
    view.m_CallButton = button;
    return view;
}

} // namespace Velmora
