/*
 * Holds the GLSL bodies of the built-in shaders and looks them up by name. BuiltInShaders
 * assembles the bodies into lists of passes, once, and Find hands out shared pointers to the
 * results. PropertyToID separately numbers the names of material properties. The programs work on
 * colours multiplied by alpha, which is why a tint scales all four channels.
 */
#include "engine/gfx/Shader.h"

#include <map>

namespace Velmora {
namespace {

constexpr const char* COPY = "void main() { result = texture(_MainTex, uv) * tint; }";
constexpr const char* TEXTURE_ONLY = "void main() { result = texture(_MainTex, uv); }";
constexpr const char* TINT_ONLY = "void main() { result = tint; }";

// Four bilinear samples, each between four texels.
constexpr const char* HALVE = R"(
void main() {
    vec2 reach = _TexelSize * 0.75;
    vec2 across = vec2(reach.x, -reach.y);
    result = 0.25 * (texture(_MainTex, uv + reach) + texture(_MainTex, uv - reach)
                   + texture(_MainTex, uv + across) + texture(_MainTex, uv - across));
})";

// Both blurs approximate a bell whose standard deviation is _Parameter.x texels.
constexpr const char* SIMPLE_BLUR = R"(
uniform vec4 _Parameter;
void main() {
    vec2 reach = AXIS * _TexelSize * _Parameter.x * 1.25;
    result = 0.36 * texture(_MainTex, uv) + 0.32 * (texture(_MainTex, uv + reach) + texture(_MainTex, uv - reach));
})";

// The weights add up to 1 (0.375 + 2 × 0.25 + 2 × 0.0625), so the brightness stays. The variance,
// 2 × 0.25 × 1 + 2 × 0.0625 × 4 = 1 in units of the reach, makes the reach the standard deviation.
// The simple blur gets there with three samples: 0.64 × 1.25² = 1.
constexpr const char* FINE_BLUR = R"(
uniform vec4 _Parameter;
void main() {
    vec2 reach = AXIS * _TexelSize * _Parameter.x;
    result = 0.375 * texture(_MainTex, uv) + 0.25 * (texture(_MainTex, uv + reach) + texture(_MainTex, uv - reach))
           + 0.0625 * (texture(_MainTex, uv + 2.0 * reach) + texture(_MainTex, uv - 2.0 * reach));
})";

// The squared distance from the centre is 1 at the middle of an edge and 2 in a corner. With an
// _Intensity of 0.5 and an opaque _Color, the colour covers half at the edge's middle and
// everything in the corner.
constexpr const char* CAMERA_VIGNETTE = R"(
uniform float _Intensity;
uniform vec4 _Color;
void main() {
    vec2 fromCenter = uv * 2.0 - 1.0;
    float strength = clamp(dot(fromCenter, fromCenter) * _Intensity, 0.0, 1.0) * _Color.a;
    result = mix(texture(_MainTex, uv), vec4(_Color.rgb, 1.0), strength);
})";

// _Color comes with plain alpha, so its rgb is multiplied by it here. The overlay then covers the
// picture by its own alpha, and the picture shows through the rest.
constexpr const char* OVERLAY = R"(
uniform sampler2D _OverlayTex;
uniform vec4 _Color;
void main() {
    vec4 overlay = texture(_OverlayTex, uv) * vec4(_Color.rgb, 1.0) * _Color.a;
    result = overlay + texture(_MainTex, uv) * (1.0 - overlay.a);
})";

// For a ring mesh along the edges: clear up to the inner corners' distance on either axis, full at the edge.
constexpr const char* UI_VIGNETTE = R"(
uniform float _Intensity;
uniform float _BorderDistance;
void main() {
    float inner = min(sqrt(_BorderDistance * 0.5), 0.999);
    vec2 depth = max(abs(uv * 2.0 - 1.0) - inner, 0.0) / (1.0 - inner);
    result = tint * clamp(dot(depth, depth) * _Intensity, 0.0, 1.0);
})";

std::vector<std::shared_ptr<const Shader>> BuiltInShaders()
{
    // The blur bodies use AXIS without declaring it. Putting one of these lines in front makes a
    // vertical and a horizontal pass from the same body.
    const std::string vertical = "const vec2 AXIS = vec2(0.0, 1.0);";
    const std::string horizontal = "const vec2 AXIS = vec2(1.0, 0.0);";
    const auto shader = [](std::string name, std::vector<std::string> passes) {
        return std::make_shared<const Shader>(Shader{std::move(name), std::move(passes)});
    };
    // The position in a list is the number of the pass, so reordering one changes what its callers
    // draw. In Hidden/FastBlur, 0 halves, 1 and 2 are the simple blur, 3 and 4 the fine one,
    // vertical first.
    return {
        shader("Hidden/Copy", {COPY}),
        shader("Hidden/Plain", {COPY, TEXTURE_ONLY, TINT_ONLY}),
        shader("Hidden/FastBlur",
               {HALVE, vertical + SIMPLE_BLUR, horizontal + SIMPLE_BLUR, vertical + FINE_BLUR, horizontal + FINE_BLUR}),
        shader("Hidden/Gaussian", {HALVE}),
        shader("Hidden/FastVignette", {CAMERA_VIGNETTE}),
        shader("Hidden/Overlay", {OVERLAY}),
        shader("UI/Vignette", {UI_VIGNETTE}),
    };
}

} // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name)
{
    // Built on the first call and kept, so repeated lookups of a name return the same object.
    static const auto shaders = BuiltInShaders();
    for (const auto& shader : shaders) {
        if (shader->name == name)
            return shader;
    }
    return nullptr;
}

int Shader::PropertyToID(std::string_view name)
{
    // The transparent comparison finds a string_view without making a string of it.
    static std::map<std::string, int, std::less<>> ids;
    if (const auto found = ids.find(name); found != ids.end())
        return found->second;
    // Numbers start at 1 and stay unique because no name is ever removed: the first name gets 1,
    // the second 2, and 0 is never given out.
    return ids.emplace(name, static_cast<int>(ids.size()) + 1).first->second;
}

} // namespace Velmora
