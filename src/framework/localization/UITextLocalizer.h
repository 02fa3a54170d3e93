#pragma once

#include "engine/core/Component.h"
#include "framework/records/LocalizableString.h"

namespace Velmora {

// Keeps the text on its object filled from the string table.
class UITextLocalizer final : public Component {
public:
    explicit UITextLocalizer(LocalizableString id, bool listenLanguageChangeEvent = true)
        : localizationID(std::move(id)), m_ListenLanguageChangeEvent(listenLanguageChangeEvent)
    {
    }

    LocalizableString localizationID;
    Event<const std::string&> onTextUpdated;

    void UpdateText();

    bool listenLanguageChangeEvent() const { return m_ListenLanguageChangeEvent; }
    void setListenLanguageChangeEvent(bool listen);

private:
    void OnCreate() override { setListenLanguageChangeEvent(m_ListenLanguageChangeEvent); }
    void OnEnable() override { UpdateText(); }

    bool m_ListenLanguageChangeEvent;
};

} // namespace Velmora
