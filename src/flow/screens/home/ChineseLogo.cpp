/*
 * Swaps the sprite of the Image on the same object for the Chinese logo when the language is
 * exactly "zh-Hans", and otherwise puts back the sprite remembered at creation, so a change works
 * both ways.
 */
#include "flow/screens/home/ChineseLogo.h"

#include "engine/ui/Image.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/settings/VelmoraSettings.h"

namespace Velmora {

void ChineseLogo::OnCreate()
{
    m_ImageComponent = GetComponent<Image>();
    if (m_ImageComponent)
        m_OriginalLogo = m_ImageComponent->sprite;
}

void ChineseLogo::OnEnable()
{
    UpdateLogo(LocalizationManager::currentLanguage());
}

void ChineseLogo::UpdateLogo(const std::string& language)
{
    if (m_ImageComponent)
        m_ImageComponent->sprite = language == "zh-Hans" ? VelmoraSettings::chineseLogo() : m_OriginalLogo;
}

} // namespace Velmora
