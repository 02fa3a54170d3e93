#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "presentation/records/CharacterPosition.h"

#include <optional>

namespace Velmora {

class Animator;
class BlendParametersController;
class CatStand;
class PuppetRenderer;
struct CharacterData;
struct Sprite;

// A character on the stage: its models, and where it stands.
class Character : public Component {
public:
    // Builds the models. Called once, before anything else.
    void Load(std::shared_ptr<const CharacterData> data);

    const std::shared_ptr<const CharacterData>& data() const { return m_Data; }
    const std::shared_ptr<const CharacterData>& GetData() const { return m_Data; }
    const std::string& sourceDataName() const;
    const std::shared_ptr<Sprite>& profileSprite() const;
    bool isPlayer() const;

    // Where it stands or is heading.
    CharacterPosition position() const { return m_Position; }
    bool isVisible() const { return HasAny(m_Position, CharacterPosition::VisiblePositions); }
    // Jumps if the duration is 0 or the character is inactive. A running move is not stopped.
    void MoveTo(CharacterPosition position, Vec3 target, float duration, Action onComplete);

    // Steps in depth: towards the camera, away from it, and back to the stage point.
    bool isInForeground() const { return m_IsInForeground; }
    void MoveToForeground();
    void MoveToBackground();
    void MoveToInitialDistance();

    // 0 is the base model. An index that names no model is ignored.
    uint8_t currentModelIndex() const { return m_CurrentModelIndex; }
    void SwitchModel(uint8_t index);

    // Of the model on show; none for a character without a model.
    Ref<Animator> animator() const;
    Ref<BlendParametersController> blendParametersController() const;
    Ref<PuppetRenderer> meshModelRenderer() const;
    void SetMeshModelSortingOrder(int order);

    // Only the cat has one.
    Ref<CatStand> propsController();

    // Characters keep their own colours whoever speaks.
    void SetColor(Color /*tint*/) {}

private:
    SceneObject* shownModel() const;
    template <class T>
    T* FindInShownModel() const;

    Routine Walk(Vec3 target, float duration, Action onComplete);
    void StepToDepth(float depth, bool isInForeground);

    std::shared_ptr<const CharacterData> m_Data;
    std::vector<Ref<SceneObject>> m_Models; // by model index
    uint8_t m_CurrentModelIndex = 0;
    CharacterPosition m_Position = CharacterPosition::None;
    bool m_IsInForeground = false;
    std::optional<Ref<CatStand>> m_PropsController;
};

} // namespace Velmora
