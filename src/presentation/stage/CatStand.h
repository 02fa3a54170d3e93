#pragma once

#include "engine/core/Component.h"
#include "presentation/records/CatStandType.h"

namespace Velmora {

class SpriteRenderer;
struct Sprite;

// Shows what the cat sits on. Until it is told otherwise that is the commode: a cat does not float.
class CatStand : public Component {
public:
    // `stands` holds the commode, then the post.
    CatStand(SpriteRenderer& renderer, std::vector<std::shared_ptr<Sprite>> stands);

    CatStandType currentStandtype() const { return m_CurrentStandtype; }
    // None is recorded but leaves the picture as it is.
    void SetProps(CatStandType standType);

private:
    void ShowStand(size_t index);

    std::vector<std::shared_ptr<Sprite>> m_Stands;
    Ref<SpriteRenderer> m_SpriteRdr;
    CatStandType m_CurrentStandtype = CatStandType::None;
};

} // namespace Velmora
