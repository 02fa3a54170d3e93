#include "framework/localization/UITextLocalizer.h"

#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

namespace Velmora {

void UITextLocalizer::UpdateText()
{
    const Ref<Text> text = GetComponent<Text>();
    text->setText(localizationID);
    onTextUpdated(text->text());
}

void UITextLocalizer::setListenLanguageChangeEvent(bool listen)
{
    m_ListenLanguageChangeEvent = listen;
    LocalizationManager::onLanguageChanged -= Bind(this, &UITextLocalizer::UpdateText);
    if (listen)
        LocalizationManager::onLanguageChanged += Bind(this, &UITextLocalizer::UpdateText);
}

} // namespace Velmora
