#pragma once

#include <memory>

namespace Velmora {

class Texture;
enum class ParticleShape;

// The shape's picture, painted when it is first asked for.
const std::shared_ptr<Texture>& TextureOf(ParticleShape shape);

} // namespace Velmora
