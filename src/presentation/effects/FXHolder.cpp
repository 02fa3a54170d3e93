/*
 * Spawns each effect as a child of this object and remembers it beside the values it was added
 * with. The three getters go through Collect, in the order of adding, so that one index means the
 * same effect in each list. Where there is an instance, its present transform is read, so later
 * moves are reported too.
 */
#include "presentation/effects/FXHolder.h"

#include "engine/core/SceneObject.h"
#include "engine/gfx/ParticleSystem.h"

namespace Velmora {
namespace {

float WorldRotationOf(const SceneObject& object)
{
    return object.transform().localRotation + (object.parent() ? WorldRotationOf(*object.parent()) : 0);
}

} // namespace

void FXHolder::AddFX(Template fxTemplate, Vec3 position, Vec3 rotation)
{
    Ref<SceneObject> instance;
    if (fxTemplate) {
        instance = object().CreateChild("FX");
        instance->transform().setPosition(position);
        // The child inherits the holder's turn, so that is taken off first. With the holder at 30
        // degrees and 90 wanted, the child gets 60, and GetRotations adds up to 90 again.
        instance->transform().localRotation = rotation.z - WorldRotationOf(object());
        instance->AddComponent<ParticleSystem>(*fxTemplate);
    }
    m_FXs.push_back({std::move(fxTemplate), instance, position, rotation});
}

void FXHolder::RemoveFX(size_t index)
{
    // An index out of range throws here, before anything is destroyed or erased.
    if (const Ref<SceneObject> instance = m_FXs.at(index).instance)
        instance->Destroy();
    m_FXs.erase(m_FXs.begin() + static_cast<ptrdiff_t>(index));
}

template <class T>
std::optional<std::vector<T>> FXHolder::Collect(T (*read)(const FX&)) const
{
    if (m_FXs.empty())
        return std::nullopt;
    std::vector<T> values(m_FXs.size());
    std::ranges::transform(m_FXs, values.begin(), read);
    return values;
}

std::optional<std::vector<FXHolder::Template>> FXHolder::GetTemplates() const
{
    return Collect<Template>([](const FX& fx) { return fx.fxTemplate; });
}

std::optional<std::vector<Vec3>> FXHolder::GetPositions() const
{
    return Collect<Vec3>([](const FX& fx) { return fx.instance ? fx.instance->transform().position() : fx.position; });
}

std::optional<std::vector<Vec3>> FXHolder::GetRotations() const
{
    return Collect<Vec3>([](const FX& fx) {
        // Only z can have changed in the scene; x and y are handed back as they were given.
        return fx.instance ? Vec3(fx.rotation.x, fx.rotation.y, WorldRotationOf(*fx.instance)) : fx.rotation;
    });
}

} // namespace Velmora
