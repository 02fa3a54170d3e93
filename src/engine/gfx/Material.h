#pragma once

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"

#include <memory>
#include <vector>

namespace Velmora {

class Texture;

// A shader with values for its properties, named by Shader::PropertyToID. A value never set reads as zero or none.
class Material {
public:
    // Without a shader it draws its texture unchanged.
    explicit Material(std::shared_ptr<const Shader> shader);

    // How meshes drawn with it meet the picture under them. A blit always replaces.
    BlendMode blend = BlendMode::Alpha;

    const std::shared_ptr<const Shader>& shader() const { return m_Shader; }
    int passCount() const { return static_cast<int>(m_Shader->passes.size()); }

    void SetFloat(int id, float value);
    void SetVector(int id, Vec4 value);
    void SetColor(int id, Color value);
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    float GetFloat(int id) const;
    Vec4 GetVector(int id) const;
    Color GetColor(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;

    // The properties "_Color" and "_MainTex".
    Color color() const;
    void setColor(Color color);
    std::shared_ptr<Texture> mainTexture() const;

    bool operator==(const Material&) const = default;

private:
    struct Property {
        int id = 0;
        Vec4 value{0};
        std::shared_ptr<Texture> texture{};

        bool operator==(const Property&) const = default;
    };

    const Property* Find(int id) const;
    Property& FindOrAdd(int id);

    std::shared_ptr<const Shader> m_Shader;
    std::vector<Property> m_Properties;
};

} // namespace Velmora
