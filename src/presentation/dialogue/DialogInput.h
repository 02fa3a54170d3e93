#pragma once

#include "engine/core/Component.h"

#include <optional>

namespace Velmora {

class PauseView;
struct Touch;

class IDialogInputListener {
public:
    virtual void OnNextLineEvent() = 0;

protected:
    ~IDialogInputListener() = default;
};

// Tells the listeners among its children of each tap that is meant for the story.
class DialogInput final : public Component {
public:
    void SetNextLineFlag() { m_NextLineInputFlag = true; }

private:
    void OnEnable() override;
    void OnUpdate() override;

    void Follow(const Touch& touch);

    Ref<PauseView> m_PauseView;
    std::optional<Vec2> m_TouchStart; // none unless the touch under way may become a tap
    bool m_NextLineInputFlag = false;
};

} // namespace Velmora
