#pragma once

#include "engine/core/Component.h"

#include <map>

namespace Velmora {

class AnimationCoordinator;
class CustomButton;

// The choice of a language. Each is named in itself, so that anybody finds theirs whatever the game is set to.
class LanguagePopup final : public Component {
public:
    // A new, closed panel under parent; its show animation opens it.
    static AnimationCoordinator& Build(SceneObject& parent);

    static bool isShown() { return s_IsShown; }

    void SetLanguage(const std::string& language);
    void ClosePopup();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override { s_IsShown = false; }

    static inline bool s_IsShown = false;

    Ref<AnimationCoordinator> m_Coordinator;
    Ref<CustomButton> m_BackButton;
    std::map<std::string, Ref<CustomButton>> m_LanguageButtons;
};

} // namespace Velmora
