#pragma once

#include "engine/ui/Canvas.h"

namespace Velmora {

// Keeps its element to a 16:9 band in the middle of a screen that is taller than that.
class ThinScreenScaler final : public UIBehaviour {
public:
    float ReferenceHeight = Canvas::REFERENCE_SIZE.y;

    // What the canvas measures at its reference width. Canvases grow to this by themselves.
    Vec2 referenceResolution() const;

private:
    void OnCreate() override;
};

} // namespace Velmora
