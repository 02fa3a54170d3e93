#pragma once

#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace Velmora {

class Material;

// One pass of a shader, compiled. One that does not compile is reported and draws nothing.
class GlProgram {
public:
    enum Attribute : unsigned { Position, Uv, Tint };

    explicit GlProgram(std::string_view fragmentSource);

    // Makes it current, with the material's values; the main texture is left to the caller, on unit 0.
    bool Use(const Material* material, Vec2 mainTextureSize) const;

private:
    struct Uniform {
        int property = 0;
        int location = 0;
        unsigned type = 0;
    };

    void FindUniforms();

    unsigned m_Id = 0;
    int m_TexelSizeLocation = -1;
    std::vector<Uniform> m_Uniforms;
};

} // namespace Velmora
