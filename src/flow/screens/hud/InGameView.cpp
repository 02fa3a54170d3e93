/*
 * Shows and hides the parts of the in-game HUD through the references that Build fills, so Build
 * must have run first. Many methods just pass the call on to one part. The name panel has more to
 * it: one card serves for the player's name and the cat's, and each edit decides anew whether the
 * confirm button can be pressed. The souvenir picture drifts in a routine, which is stopped
 * whenever the picture is replaced or hidden.
 */
#include "flow/screens/hud/InGameView.h"

#include "content/AssetManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Graphemes.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "flow/screens/end/EndEpisodeView.h"
#include "flow/screens/hud/TutorialOverlay.h"
#include "framework/animation/BaseAnimation.h"
#include "framework/animation/CustomButton.h"
#include "framework/easing/TweenfExtensions.h"
#include "framework/localization/UITextLocalizer.h"
#include "framework/theme/Style.h"
#include "presentation/stage/CharacterData.h"
#include "presentation/stage/LocationTitle.h"
#include "presentation/stage/PhoneView.h"

namespace Velmora {
namespace {

constexpr float SOUVENIR_DRIFT = 0.03f; // of the picture's width, to either side

enum class NameFit { Empty, Fits, TooLong };

// Confirm's rule: 1 to LONGEST_NAME characters in each field shown.
NameFit FitOf(const InputField& field)
{
    // Counts characters as a reader sees them: an e followed by a combining accent is one, not
    // two.
    const size_t length = CountGraphemes(field.text());
    if (length == 0)
        return NameFit::Empty;
    return length <= InGameView::LONGEST_NAME ? NameFit::Fits : NameFit::TooLong;
}

CharacterData CallerNamed(const std::string& characterName)
{
    // Returns a copy. For a caller that is not loaded, the name asked for serves as the first
    // name, so the call can still be shown.
    if (const std::shared_ptr<CharacterData> data = AssetManager::Instance().GetCharacter(characterName))
        return *data;
    Log::Error("The caller \"{}\" is not loaded.", characterName);
    CharacterData unknown;
    unknown.firstName = characterName;
    return unknown;
}

} // namespace

void InGameView::ShowPlayerName(bool active)
{
    // The button is shared with the cat's form and may still hold its state, so it is worked out
    // again for these fields.
    ShowNamePanel(active, false);
    PlayernameButtonUpdate();
}

void InGameView::ShowCatName(bool active)
{
    ShowNamePanel(active, true);
    CatnameButtonUpdate();
}

void InGameView::ShowNamePanel(bool active, bool forCat)
{
    m_IsShowingInputField = active;
    characterNamePanel->SetActive(active);
    if (!active)
        return;

    // The right group has to be active before its field gets the focus.
    m_PlayerNameFields->SetActive(!forCat);
    m_CatNameFields->SetActive(forCat);
    (forCat ? catName : playerFirstName)->Focus();

    BaseAnimation& entrance = *characterNamePanel->GetComponent<BaseAnimation>();
    // Back to the start first, so that the entrance plays again at a second showing.
    entrance.ResetShow();
    entrance.Show();
}

void InGameView::PlayernameButtonUpdate()
{
    UpdateNameConfirm({playerFirstName.get(), playerLastName.get()});
}

void InGameView::CatnameButtonUpdate()
{
    UpdateNameConfirm({catName.get()});
}

// Confirm waits for names that fit, and the line under the fields says when one is too long.
void InGameView::UpdateNameConfirm(std::initializer_list<const InputField*> fields)
{
    const auto fits = [](const InputField* field) { return FitOf(*field) == NameFit::Fits; };
    const auto tooLong = [](const InputField* field) { return FitOf(*field) == NameFit::TooLong; };
    playerOKButton->setInteractable(std::ranges::all_of(fields, fits));

    // An empty field keeps the button off but brings no warning: with a first name that fits and
    // no last name, the line shows the usual limit.
    const bool isTooLong = std::ranges::any_of(fields, tooLong);
    UITextLocalizer& limit = *m_NameLimit->GetComponent<UITextLocalizer>();
    // Only the ID is swapped, so the number that BuildNamePanel gave the text stays in place.
    limit.localizationID.stringID = isTooLong ? "Hud.Name.TooLong" : "Hud.Name.Limit";
    limit.UpdateText();
    m_NameLimit->color = isTooLong ? theme::ACCENT : theme::CAPTION.color;
}

void InGameView::SubmitName()
{
    // Submitting goes through the button, so it does the same as a click, and nothing while a name
    // does not fit.
    if (playerOKButton->interactable())
        playerOKButton->SimulateClick();
}

void InGameView::ShowLocation(std::string name, std::string description, uint32_t progression)
{
    m_LocationView->SetLocationAndDisplay(std::move(name), std::move(description), progression);
}

void InGameView::HideLocation()
{
    m_LocationView->FadeAway();
}

void InGameView::ShowPhone(const std::string& characterName, Action onAnswered, bool outgoingCall)
{
    // Kept as it was asked for, even if no such character is loaded. HidePhone clears it.
    m_CurrentPhoneCharacterName = characterName;
    const CharacterData caller = CallerNamed(characterName);
    m_PhoneView->ShowPhone(caller.profileSprite, caller.firstName, std::move(onAnswered), outgoingCall);
}

void InGameView::ShowPhone(const std::string& characterName)
{
    m_CurrentPhoneCharacterName = characterName;
    const CharacterData caller = CallerNamed(characterName);
    m_PhoneView->ShowPhone(caller.profileSprite, caller.firstName);
}

void InGameView::HidePhone()
{
    m_CurrentPhoneCharacterName.clear();
    m_PhoneView->HidePhone();
}

bool InGameView::IsPhoneCallOccuring() const
{
    return m_PhoneView->isPhonecallOccuring();
}

void InGameView::ShowHoldDecisionTuto()
{
    m_HoldDecisionTuto->Show();
}

void InGameView::HideHoldDecisionTuto()
{
    m_HoldDecisionTuto->Hide();
}

void InGameView::ShowScrollTuto()
{
    m_ScrollTuto->Show();
}

void InGameView::HideScrollTuto()
{
    m_ScrollTuto->Hide();
}

void InGameView::ShowAffinityCheckTuto()
{
    m_AffinityCheckTuto->Show();
}

void InGameView::HideAffinityCheckTuto()
{
    m_AffinityCheckTuto->Hide();
}

void InGameView::ShowSouvenir(std::shared_ptr<Sprite> image, float duration)
{
    // Read before image is moved from on the next line. It is dereferenced at once, so it must not
    // be null.
    m_SouvenirImage->GetComponent<AspectRatioFitter>()->aspectRatio = image->rect.width() / image->rect.height();
    m_SouvenirImage->sprite = std::move(image);
    m_SouvenirImage->object().parent()->SetActive(true);
    m_SouvenirDrift.Stop();
    m_SouvenirDrift = StartRoutine(DriftSouvenir(duration));
}

// Not a coroutine itself: without a co_await, the body runs as soon as ShowSouvenir calls it, so
// the picture is in its starting place before the routine begins. The routine is the move that it
// returns.
Routine InGameView::DriftSouvenir(float duration)
{
    RectTransform& picture = m_SouvenirImage->rectTransform();
    // The width must follow the new aspect ratio before it is read. A picture 1200 wide then
    // drifts from 36 to -36.
    Layout::Rebuild(picture);
    const float offset = picture.size().x * SOUVENIR_DRIFT;
    picture.anchoredPosition = {offset, 0};
    return TweenfExtensions::MoveAnchoredPosition(picture, {-offset, 0}, duration);
}

void InGameView::HideSouvenir()
{
    // Stopped first, or the drift could move the picture off centre again.
    m_SouvenirDrift.Stop();
    m_SouvenirImage->rectTransform().anchoredPosition = Vec2(0);
    m_SouvenirImage->object().parent()->SetActive(false);
    m_SouvenirImage->sprite.reset();
}

void InGameView::ToggleShareOverlay(bool active)
{
    m_ShareOverlay->SetActive(active);
    m_HoldDecisionTuto->SetSuspended(active);
}

void InGameView::ShowEndEpisode()
{
    // A repeated call must not start the end view again while it is up.
    if (m_EndEpisodeView->isActiveAndEnabled())
        return;
    m_EndEpisodeView->Show();
    m_IsEndEpisodeView = true;
}

} // namespace Velmora
