#pragma once

#include "engine/core/Component.h"

#include <map>

namespace Velmora {

class AnimationCoordinator;
class CustomButton;
class Slider;
struct Achievement;

// The list of achievements of the local account, over the settings.
class AchievementsView final : public Component {
public:
    static void Build(SceneObject& parent);

    static void Show(const std::vector<Achievement>& reported);
    static bool isShown() { return s_View && s_View->isActiveAndEnabled(); }

private:
    struct Row {
        Ref<Slider> progress;
        Ref<SceneObject> medal; // once it is complete
    };

    void OnAttach() override { s_View = this; }
    void OnUpdate() override;
    void Close();

    static inline Ref<AchievementsView> s_View;

    Ref<AnimationCoordinator> m_Animation;
    Ref<CustomButton> m_BackButton;
    std::map<std::string, Row> m_Rows;
};

} // namespace Velmora
