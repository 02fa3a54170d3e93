#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// Fragment programs in GLSL ES 3.00, one for each pass. Each defines `void main()` and may use, undeclared:
//   vec2 uv, vec4 tint (the vertex colour), sampler2D _MainTex, vec2 _TexelSize (of _MainTex), out vec4 result.
// Colours of textures, the tint and the result are multiplied by their alpha. A material's properties reach the
// uniforms of the same name, which are float, vec4 or sampler2D.
struct Shader {
    std::string name;
    std::vector<std::string> passes;

    // "Hidden/Copy", "Hidden/FastBlur", "Hidden/Gaussian", "Hidden/FastVignette", "Hidden/Overlay", "UI/Vignette";
    // none for any other name.
    static std::shared_ptr<const Shader> Find(std::string_view name);

    // A number that stands for the property's name for the whole run.
    static int PropertyToID(std::string_view name);
};

} // namespace Velmora
