#pragma once

#include "framework/View.h"

namespace Velmora {

// The pause button and the menu behind it.
class PauseView final : public Component {
public:
    static constexpr const char* TEMPLATE = "PauseCanvas";

    static Ref<PauseView> GetView() { return FindOrInstantiate(s_ActivePauseView, TEMPLATE); }

    bool isPaused() const { return m_IsPaused; }

    void OnBoutiqueButtonClicked() { onStoreRequested(); }

    Event<> onStoreRequested;

private:
    static inline Ref<PauseView> s_ActivePauseView;

    bool m_IsPaused = false;
};

} // namespace Velmora
