/*
 * Holds a character's models as children of its object and shows one of them at a time. Movement
 * has two layers: MoveTo shifts the whole character between stage places, while the depth steps
 * shift the shown model within it, so the two can run together. Load has to come first, since the
 * accessors read its data and the model lookups go through the list it fills.
 */
#include "presentation/stage/Character.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/puppet/PuppetRenderer.h"
#include "framework/easing/TweenfExtensions.h"
#include "framework/settings/LeToolSettings.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/CatStand.h"
#include "presentation/stage/CharacterData.h"
#include "presentation/stage/CharacterModel.h"

namespace Velmora {

namespace {

constexpr float BACKGROUND_DEPTH = 0.05f;
constexpr float DEPTH_STEP_DURATION = 0.25f;

} // namespace

void Character::Load(std::shared_ptr<const CharacterData> data)
{
    m_Data = std::move(data);
    if (!m_Data->model) {
        Log::Warning("The character \"{}\" has no model object.", m_Data->name);
        return;
    }
    SceneObject& baseModel = m_Data->model->Instantiate(object());
    baseModel.transform().localPosition.z = 0;
    // The base model must go in first to get index 0; additionalModels[0] then becomes index 1.
    m_Models.emplace_back(baseModel);
    for (const auto& model : m_Data->additionalModels)
        m_Models.emplace_back(model->Instantiate(object()));
    baseModel.SetActive(true);
}

const std::string& Character::sourceDataName() const
{
    return m_Data->name;
}

const std::shared_ptr<Sprite>& Character::profileSprite() const
{
    return m_Data->profileSprite;
}

bool Character::isPlayer() const
{
    return m_Data->isPlayer;
}

void Character::MoveTo(CharacterPosition position, Vec3 target, float duration, Action onComplete)
{
    // Recorded before the walk starts, so position() and isVisible() answer for the goal while the
    // body is still on its way.
    m_Position = position;
    if (duration != 0 && object().activeInHierarchy()) {
        StartRoutine(Walk(target, duration, std::move(onComplete)));
        return;
    }
    transform().setPosition(target);
    onComplete();
}

Routine Character::Walk(Vec3 target, float duration, Action onComplete)
{
    co_await TweenfExtensions::Move(object(), target, duration);
    onComplete();
}

void Character::MoveToForeground()
{
    StepToDepth(-LeToolSettings::foregroundDistance(), true);
}

void Character::MoveToBackground()
{
    StepToDepth(BACKGROUND_DEPTH, false);
}

void Character::MoveToInitialDistance()
{
    StepToDepth(0, false);
}

void Character::StepToDepth(float depth, bool isInForeground)
{
    SceneObject* model = shownModel();
    if (!model || model->transform().localPosition.z == depth)
        return;
    m_IsInForeground = isInForeground;
    Transform& place = model->transform();
    // Keeps the model's own x and y, which hold the offset of its drawing, and changes the depth
    // alone.
    const Vec3 target(Vec2(place.localPosition), depth);
    if (object().activeInHierarchy())
        StartRoutine(TweenfExtensions::MoveLocal(model, target, DEPTH_STEP_DURATION));
    else
        place.localPosition = target;
}

void Character::SwitchModel(uint8_t index)
{
    // The second test also covers an empty list, so shownModel() is not null below.
    if (index == m_CurrentModelIndex || index >= m_Models.size())
        return;
    shownModel()->SetActive(false);
    m_CurrentModelIndex = index;
    // Works on the incoming model, because the index has already changed. That model may still
    // stand at the depth it had when it was last shown.
    MoveToInitialDistance();
    shownModel()->SetActive(true);
}

SceneObject* Character::shownModel() const
{
    return m_Models.empty() ? nullptr : m_Models[m_CurrentModelIndex].get();
}

template <class T>
T* Character::FindInShownModel() const
{
    // Inactive objects are searched too, so a character that is switched off offstage can still be
    // posed.
    const SceneObject* model = shownModel();
    return model ? model->GetComponentInChildren<T>(Search::IncludeInactive) : nullptr;
}

Ref<Animator> Character::animator() const
{
    return FindInShownModel<Animator>();
}

Ref<BlendParametersController> Character::blendParametersController() const
{
    return FindInShownModel<BlendParametersController>();
}

Ref<PuppetRenderer> Character::meshModelRenderer() const
{
    return FindInShownModel<PuppetRenderer>();
}

void Character::SetMeshModelSortingOrder(int order)
{
    if (const Ref<PuppetRenderer> renderer = meshModelRenderer())
        renderer->sortingOrder = order;
}

Ref<CatStand> Character::propsController()
{
    // An empty optional means not searched yet. A null result is stored as well, so a character
    // without a stand is searched once, and a stand added later is not found.
    if (!m_PropsController)
        m_PropsController = object().GetComponentInChildren<CatStand>(Search::IncludeInactive);
    return *m_PropsController;
}

} // namespace Velmora
