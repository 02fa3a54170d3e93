#include "framework/utils/TouchDisplay.h"

#include "engine/device/Input.h"
#include "engine/gfx/Painter.h"

namespace Velmora {

void TouchDisplay::OnUpdate()
{
    touchPositions.fill(std::nullopt);
    for (const Touch& touch : Input::touches()) {
        if (const auto finger = static_cast<size_t>(touch.fingerId); finger < touchPositions.size())
            touchPositions[finger] = touch.position;
    }
}

void TouchDisplay::Draw(Painter& painter)
{
    for (size_t finger = 0; finger < touchPositions.size(); ++finger) {
        if (const std::optional<Vec2>& position = touchPositions[finger])
            painter.Fill(Rect{*position, *position}.Expanded(m_DotSize / 2), colors[finger]);
    }
}

} // namespace Velmora
