/*
 * Stores a shader's property values in a short list that is searched by id. All typed accessors go
 * through one Vec4 and one texture per property, and only the setters add entries. Entries stay in
 * the order of first setting, which the comparison of materials goes by.
 */
#include "engine/gfx/Material.h"

namespace Velmora {
namespace {

int ColorId()
{
    // Looked up once, on first use, and kept for the run.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int MainTextureId()
{
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

} // namespace

Material::Material(std::shared_ptr<const Shader> shader)
    : m_Shader(shader ? std::move(shader) : Shader::Find("Hidden/Copy"))
{
}

void Material::SetFloat(int id, float value)
{
    // A float lives in x, where GetFloat reads it; setting one zeroes y, z and w of a vector
    // stored under the same id.
    SetVector(id, {value, 0, 0, 0});
}

void Material::SetVector(int id, Vec4 value)
{
    FindOrAdd(id).value = value;
}

void Material::SetColor(int id, Color value)
{
    SetVector(id, {value.r, value.g, value.b, value.a});
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture)
{
    // Leaves the vector value of the same id as it is.
    FindOrAdd(id).texture = std::move(texture);
}

float Material::GetFloat(int id) const
{
    return GetVector(id).x;
}

Vec4 Material::GetVector(int id) const
{
    const Property* property = Find(id);
    return property ? property->value : Vec4(0);
}

Color Material::GetColor(int id) const
{
    const Vec4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

std::shared_ptr<Texture> Material::GetTexture(int id) const
{
    const Property* property = Find(id);
    return property ? property->texture : nullptr;
}

Color Material::color() const
{
    return GetColor(ColorId());
}

void Material::setColor(Color color)
{
    SetColor(ColorId(), color);
}

std::shared_ptr<Texture> Material::mainTexture() const
{
    return GetTexture(MainTextureId());
}

const Material::Property* Material::Find(int id) const
{
    const auto found = std::ranges::find(m_Properties, id, &Property::id);
    return found != m_Properties.end() ? &*found : nullptr;
}

// The reference holds only until the next property is added, since the vector may then move its
// elements.
Material::Property& Material::FindOrAdd(int id)
{
    const auto found = std::ranges::find(m_Properties, id, &Property::id);
    return found != m_Properties.end() ? *found : m_Properties.emplace_back(Property{id});
}

} // namespace Velmora
