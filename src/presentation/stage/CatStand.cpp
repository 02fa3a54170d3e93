/*
 * Puts one of the stand pictures on a renderer, picked by an index that must match the order of
 * the list given to the constructor.
 */
#include "presentation/stage/CatStand.h"

#include "engine/gfx/SpriteRenderer.h"

namespace Velmora {

namespace {

constexpr size_t COMMODE = 0;
constexpr size_t POST = 1;

} // namespace

CatStand::CatStand(SpriteRenderer& renderer, std::vector<std::shared_ptr<Sprite>> stands)
    : m_Stands(std::move(stands)), m_SpriteRdr(renderer)
{
    ShowStand(COMMODE);
}

void CatStand::SetProps(CatStandType standType)
{
    m_CurrentStandtype = standType;
    if (standType == CatStandType::Commode)
        ShowStand(COMMODE);
    else if (standType == CatStandType::Post)
        ShowStand(POST);
}

void CatStand::ShowStand(size_t index)
{
    // With a shorter list, the picture that is already there stays.
    if (index < m_Stands.size())
        m_SpriteRdr->sprite = m_Stands[index];
}

} // namespace Velmora
