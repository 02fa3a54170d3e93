/*
 * Runs a phone call on screen. One ShowPhone slides the card in with a call button and waits for
 * the press, the other shows a call already going on; both set up the card through BeginCall. A
 * press leads to Connect, directly or after a short dialling time, and HidePhone slides the card
 * out again. The call counts as going on until that slide has ended.
 */
#include "presentation/stage/PhoneView.h"

#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/easing/TweenfExtensions.h"
#include "framework/localization/LocalizationManager.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/CharacterManager.h"

#include <utility>

namespace Velmora {
namespace {

constexpr float SLIDE_DURATION = 1;
constexpr float DIAL_DURATION = 0.1f;
constexpr int VIBRATION_COUNT = 2;
constexpr float VIBRATION_INTERVAL = 3;

} // namespace

void PhoneView::ShowPhone(std::shared_ptr<Sprite> profileSprite, LocalizableString charaName, Action onAnswered,
                          bool outgoingCall)
{
    // BeginCall stops all routines, so it has to come before the vibration and the slide are
    // started.
    BeginCall(std::move(profileSprite), std::move(charaName), outgoingCall ? m_StartCall : m_IncomingCall);
    Background::instance()->UpdateBlurStatus(true);

    m_IsOutgoing = outgoingCall;
    // Vibrate checks this flag before each buzz, so it is cleared before that routine starts.
    m_HasAnswered = false;
    m_OnAnswered = std::move(onAnswered);
    m_CallButton->SetActive(true);
    if (!outgoingCall)
        StartRoutine(Vibrate());

    Vec2& position = m_PhoneTransform->anchoredPosition;
    position.x = OffscreenX();
    StartRoutine(TweenfExtensions::MoveAnchoredPosition(m_PhoneTransform, {0, position.y}, SLIDE_DURATION));
}

void PhoneView::ShowPhone(std::shared_ptr<Sprite> profileSprite, LocalizableString charaName)
{
    BeginCall(std::move(profileSprite), std::move(charaName), m_Calling);
    // The background is blurred here only when no character stands in the centre.
    if (CharacterManager::active()->GetCharacterOnScreenNumber() == 0)
        Background::instance()->Blur(0, true);

    m_HasAnswered = true;
    m_CallButton->SetActive(false);
}

void PhoneView::BeginCall(std::shared_ptr<Sprite> profileSprite, LocalizableString charaName,
                          const LocalizableString& status)
{
    StopAllRoutines(); // the last call may still be sliding out
    m_IsPhonecallOccuring = true;
    m_PhoneTransform->object().SetActive(true);
    m_Portrait->sprite = std::move(profileSprite);
    m_CharaName = std::move(charaName);
    m_CurrentStatusText = status;
    OnLanguageChanged();

    // Removing the handler first keeps it registered once, even if a call begins while the last
    // one was never hidden.
    LocalizationManager::onLanguageChanged -= Bind(this, &PhoneView::OnLanguageChanged);
    LocalizationManager::onLanguageChanged += Bind(this, &PhoneView::OnLanguageChanged);
}

void PhoneView::OnCallButton()
{
    m_CallButton->SetActive(false);
    if (m_IsOutgoing)
        StartRoutine(PlaceCall());
    else
        Connect();
}

Routine PhoneView::PlaceCall()
{
    co_await Seconds(DIAL_DURATION);
    Connect();
}

void PhoneView::Connect()
{
    m_HasAnswered = true;
    m_CurrentStatusText = m_Calling;
    m_CallStatusText->setText(m_CurrentStatusText);
    // The callback is taken out of the member before it runs, so it can start another call and
    // store a new one there without losing it.
    std::exchange(m_OnAnswered, {})();
}

Routine PhoneView::Vibrate()
{
    // At most two buzzes, 3 seconds apart; an answer during the wait prevents the second.
    for (int i = 0; i < VIBRATION_COUNT && !m_HasAnswered; ++i) {
        Device::Vibrate();
        co_await Seconds(VIBRATION_INTERVAL);
    }
}

void PhoneView::HidePhone()
{
    LocalizationManager::onLanguageChanged -= Bind(this, &PhoneView::OnLanguageChanged);
    // Ends a slide-in, dialling or vibration still under way, so that nothing else moves the card
    // or connects the call during the exit.
    StopAllRoutines();
    StartRoutine(SlideOut());
}

Routine PhoneView::SlideOut()
{
    const Vec2 offscreen{OffscreenX(), m_PhoneTransform->anchoredPosition.y};
    co_await TweenfExtensions::MoveAnchoredPosition(m_PhoneTransform, offscreen, SLIDE_DURATION);
    m_IsPhonecallOccuring = false;
    m_PhoneTransform->object().SetActive(false);
    Background::instance()->UpdateBlurStatus(false);
}

void PhoneView::OnLanguageChanged()
{
    m_CharacterText->setText(m_CharaName);
    m_CallStatusText->setText(m_CurrentStatusText);
}

float PhoneView::OffscreenX() const
{
    // The second term adds two card widths, 960 for a phone 480 wide. The screen size is read on
    // each call, so a change of it is taken into account.
    return Screen::size().x * Canvas::REFERENCE_SIZE.x / Screen::size().y + 2 * m_PhoneTransform->sizeDelta.x;
}

} // namespace Velmora
