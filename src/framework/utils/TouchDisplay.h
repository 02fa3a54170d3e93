#pragma once

#include "engine/core/Color.h"
#include "engine/gfx/ScreenLayer.h"

#include <array>

namespace Velmora {

// A debugging aid: a dot under each of the first five fingers.
class TouchDisplay final : public ScreenLayer {
public:
    static constexpr std::array<Color, 5> colors{
        {{1, 0, 0}, {0, 1, 1}, {1, 0, 1}, Color::FromBytes(255, 235, 4), {0, 1, 0}}};

    TouchDisplay() { sortingOrder = std::numeric_limits<int>::max(); }

    std::array<std::optional<Vec2>, colors.size()> touchPositions;

    void Draw(Painter& painter) override;

private:
    void OnUpdate() override;

    float m_DotSize = 4;
};

} // namespace Velmora
