/*
 * Switches the game's language and closes the panel, marking the current choice each time it
 * opens.
 */
#include "flow/screens/language/LanguagePopup.h"

#include "flow/screens/BackKey.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/theme/Theme.h"
#include "online/OnlineManager.h"

namespace Velmora {

void LanguagePopup::OnCreate()
{
    // ClosePopup only starts the hiding; the object goes inactive when the coordinator raises
    // onHide, and isShown() stays true until OnDisable.
    m_Coordinator->onHide += Bind(this, [this] { object().SetActive(false); });
}

void LanguagePopup::OnEnable()
{
    s_IsShown = true;
    for (const auto& [language, button] : m_LanguageButtons)
        theme::SetLook(*button,
                       language == LocalizationManager::currentLanguage() ? theme::MAIN_BUTTON : theme::QUIET_BUTTON);
}

void LanguagePopup::OnUpdate()
{
    if (TakeBackKey())
        m_BackButton->SimulateClick();
}

void LanguagePopup::SetLanguage(const std::string& language)
{
    // Set before the inbox is asked for, or the letters would come in the old language.
    LocalizationManager::setCurrentLanguage(language);
    OnlineManager::Instance().GetInboxFromServer(); // the letters come in the player's language
    ClosePopup();
}

void LanguagePopup::ClosePopup()
{
    m_Coordinator->ResetHide();
    m_Coordinator->Hide();
}

} // namespace Velmora
