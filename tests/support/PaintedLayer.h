#pragma once

#include "engine/gfx/Painter.h"
#include "engine/gfx/ScreenLayer.h"

#include <functional>

namespace Velmora {

// A screen layer that paints whatever a test likes.
class PaintedLayer final : public ScreenLayer {
public:
    explicit PaintedLayer(std::function<void(Painter&)> paint) : m_Paint(std::move(paint)) {}

    void Draw(Painter& painter) override { m_Paint(painter); }

private:
    std::function<void(Painter&)> m_Paint;
};

} // namespace Velmora
