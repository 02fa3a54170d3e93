#pragma once

#include "engine/gfx/Renderer.h"

#include <memory>

namespace Velmora {

// The OpenGL ES 3 renderer. Its context must be current for as long as it lives; what it made goes with the context.
std::unique_ptr<Renderer> CreateGlRenderer();

} // namespace Velmora
