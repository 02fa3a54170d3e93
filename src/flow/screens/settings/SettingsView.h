#pragma once

#include "engine/core/Component.h"
#include "framework/records/LocalizableString.h"

namespace Velmora {

class AnimationCoordinator;
class CustomButton;
class Image;
class ScrollRect;
class Text;
class UITextLocalizer;

// The settings page of the pause menu.
class SettingsView final : public Component {
public:
    // A new, closed page under parent; its show animation opens it.
    static AnimationCoordinator& Build(SceneObject& parent);

    void OnMusicButtonClicked();
    void OnSoundButtonClicked();
    void OnLanguageButtonClicked();
    void OnNotificationsButtonClicked();
    void OnRateButtonClicked();
    void OnLegalButtonClicked();
    void OnCreditsButtonClicked();
    void OnCreditsQuitButtonClicked();
    void OnBackButtonClicked();

    // Signing in or out reloads the game.
    void OnGameServicesButtonClicked();
    void OnAchievementsButtonClicked();

private:
    void OnEnable() override;
    void OnUpdate() override;

    void BuildCredits(SceneObject& parent);
    void ShowSwitches();
    void SetPageTitle(const LocalizableString& title);
    Routine ScrollCredits();
    Routine SignIn();

    Ref<SceneObject> m_MusicImage; // shown while that switch is on
    Ref<SceneObject> m_SoundImage;
    Ref<SceneObject> m_CreditPanel;
    Ref<Image> m_CreditsPoster; // holds its picture only while the credits are shown
    Ref<ScrollRect> m_Scroll;
    Ref<CustomButton> m_BackButton;
    Ref<UITextLocalizer> m_PageTitle; // names the credits while they are shown
    LocalizableString m_SettingsTitle;
    LocalizableString m_CreditsTitle;

    RoutineHandle m_CreditsScroll;
};

} // namespace Velmora
