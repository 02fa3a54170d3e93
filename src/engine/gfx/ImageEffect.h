#pragma once

#include "engine/core/Component.h"

namespace Velmora {

class RenderTexture;

// Changes the picture of the camera on the same object while it is enabled. Several apply in the order of adding.
class ImageEffect : public Component {
public:
    // Must fill the whole destination (none: the screen), usually with Graphics::Blit.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;

    // An effect that would halve its source this many times anyway has the camera draw it that small.
    virtual int sourceDownsample() const { return 0; }
};

} // namespace Velmora
