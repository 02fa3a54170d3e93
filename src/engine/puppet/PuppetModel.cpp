/*
 * Holds one value for each parameter of a shared puppet and poses its own drawables from them; a
 * changed value marks that pose as stale, and the next request for the drawables works it out.
 */
#include "engine/puppet/PuppetModel.h"

#include "engine/core/IndexOf.h"

#include <utility>

namespace Velmora {

PuppetModel::PuppetModel(std::shared_ptr<const Puppet> puppet)
    : m_Puppet(std::move(puppet)), m_Values(m_Puppet->parameters().size()), m_Drawables(m_Puppet->drawables())
{
}

std::span<const Drawable> PuppetModel::drawables() const
{
    if (!std::exchange(m_IsPosed, true))
        m_Puppet->Pose(m_Values, m_Drawables);
    return m_Drawables;
}

float PuppetModel::GetParameter(std::string_view name) const
{
    const std::optional<size_t> channel = FindChannel(name);
    return channel ? m_Values[*channel] : 0;
}

void PuppetModel::SetParameter(std::string_view name, float value)
{
    if (const std::optional<size_t> channel = FindChannel(name))
        SetChannel(*channel, value);
}

std::optional<size_t> PuppetModel::FindChannel(std::string_view name) const
{
    return FindIndexOf(m_Puppet->parameters(), name);
}

void PuppetModel::SetChannel(size_t channel, float value)
{
    // Setting the value a channel already has keeps the pose. A channel past the last parameter
    // throws.
    if (std::exchange(m_Values.at(channel), value) != value)
        m_IsPosed = false;
}

} // namespace Velmora
