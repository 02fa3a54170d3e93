#include "presentation/stage/CharacterManager.h"

#include "content/LoadManager.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/puppet/PuppetRenderer.h"
#include "framework/settings/LeToolSettings.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterData.h"

namespace Velmora {

using enum CharacterPosition;

namespace {

// How far a standing body and its shoulders reach sideways from its place, in heights of the view. The characters are
// sized by the height, so on a narrow screen the sides close in on the middle to keep them whole.
constexpr float BODY_REACH = 0.14f;
// The narrowest view, in heights, where two such bodies, the speaker a step forward, stand whole and clear of each
// other at their full size: 9:16. On a narrower one the whole cast is drawn smaller.
constexpr float PAIR_WIDTH = 9.0f / 16;

float DepthOf(const Character& character)
{
    const Ref<PuppetRenderer> renderer = character.meshModelRenderer();
    return renderer ? renderer->transform().localPosition.z : 0;
}

} // namespace

CharacterManager::CharacterManager(Ref<Camera> stageCamera) : m_StageCamera(stageCamera) {}

void CharacterManager::OnCreate()
{
    if (!s_Active)
        s_Active = this;
    ReadSettings();
    if (m_StageCamera)
        m_StageCamera->clearFlags = CameraClear::Nothing;
}

void CharacterManager::OnStart()
{
    StartRoutine(DeactivateUnseenCharacters());
}

void CharacterManager::OnDestroy()
{
    if (s_Active == this)
        s_Active = nullptr;
}

void CharacterManager::OnAfterUpdate()
{
    FollowScreenShape();
    SortByDepth();
}

// The stage points are fractions of the view's width, so they and those who stand on them move when the window does;
// the sides then keep clear of the edges for the new shape.
void CharacterManager::FollowScreenShape()
{
    if (m_Positions.empty() || m_Aspect == m_StageCamera->aspect())
        return;
    const Vec3 stretch{m_StageCamera->aspect() / m_Aspect, 1, 1};
    m_Aspect = m_StageCamera->aspect();

    const Vec3 eye = m_StageCamera->transform().position();
    for (auto& [place, point] : m_Positions)
        point = eye + (point - eye) * stretch;
    for (const auto& [name, character] : m_Characters)
        character->transform().setPosition(eye + (character->transform().position() - eye) * stretch);
    for (auto& [place, point] : m_LookAts)
        point = eye + (point - eye) * stretch;
    m_TargetRotation = glm::normalize(m_TargetRotation * stretch);
    PlaceSides();
    FitCastToView();
    for (const auto& [name, character] : m_Characters) {
        if (HasAny(character->position(), SidePositions))
            character->transform().setPosition(m_Positions[character->position()]);
    }
    SetZoom(m_ZoomProgress);
}

// Full size down to a view two bodies wide; narrower, the size that keeps two of them whole side by side.
float CharacterManager::CastScale() const
{
    return std::min(m_StageCamera->aspect() / PAIR_WIDTH, 1.0f);
}

// A character is scaled about its stage point, in the middle of the view's height; the stage points and the points
// looked at go down with the scale, so that a smaller cast still stands on the bottom of the screen, not above it.
void CharacterManager::FitCastToView()
{
    const float scale = CastScale();
    if (scale == m_CastScale)
        return;
    const float halfHeight = m_Distance * std::tan(Radians(LeToolSettings::initialFOV()) / 2);
    const Vec3 drop{0, (m_CastScale - scale) * halfHeight, 0};
    m_CastScale = scale;
    for (auto* points : {&m_Positions, &m_LookAts}) {
        for (auto& [place, point] : *points)
            point -= drop;
    }
    for (const auto& [name, character] : m_Characters) {
        character->transform().setPosition(character->transform().position() - drop);
        FitToView(*character);
    }
}

void CharacterManager::FitToView(Character& character) const
{
    character.transform().localScale = {m_CastScale, m_CastScale, 1};
}

// As far out as the settings ask, but no farther than a body can stand whole within the view.
float CharacterManager::SideOffset() const
{
    return std::clamp(0.5f - BODY_REACH * CastScale() / m_StageCamera->aspect(), 0.0f, m_OffsetRatio);
}

// The sides lie on the line from the middle to the right edge, at both the stage points and the points looked at.
void CharacterManager::PlaceSides()
{
    const float side = 2 * SideOffset();
    for (auto* points : {&m_Positions, &m_LookAts}) {
        const Vec3 middle = points->at(Middle);
        const Vec3 toEdge = points->at(CroppedRight) - middle;
        (*points)[Left] = middle - toEdge * side;
        (*points)[Right] = middle + toEdge * side;
    }
}

// The farther of two is drawn first. Equal depths keep their order.
void CharacterManager::SortByDepth()
{
    if (m_CharactersOnScreen.size() < 2)
        return;
    Ref<Character>& back = m_CharactersOnScreen[0];
    Ref<Character>& front = m_CharactersOnScreen[1];
    if (DepthOf(*back) < DepthOf(*front))
        std::swap(back, front);
    back->SetMeshModelSortingOrder(0);
    front->SetMeshModelSortingOrder(1);
}

Routine CharacterManager::DeactivateUnseenCharacters()
{
    co_await NextFrame();
    for (const auto& [name, character] : m_Characters) {
        if (!character->isVisible())
            character->object().SetActive(false);
    }
}

void CharacterManager::ReadSettings()
{
    m_OffsetRatio = LeToolSettings::sidePositionsOffsetRatio();
    m_MoveDuration = LeToolSettings::characterMoveDuration();
}

void CharacterManager::Initialize()
{
    if (!m_StageCamera)
        m_StageCamera = Camera::main();
    ReadSettings();
    const auto across = [this](float x) { return PointInView(x, 0.5f); };
    m_Positions = {
        {Middle, across(0.5f)},      {CroppedLeft, across(0)},    {CroppedRight, across(1)},
        {OffscreenLeft, across(-1)}, {OffscreenRight, across(2)},
    };
    m_Aspect = m_StageCamera->aspect();
    AimZooms();
    PlaceSides();
    m_CastScale = 1;
    FitCastToView();
}

Vec3 CharacterManager::PointInView(float x, float y) const
{
    return m_StageCamera->ViewportToWorldPoint({x, y, m_Distance});
}

Vec3 CharacterManager::GetWorldPosition(CharacterPosition position) const
{
    if (m_Positions.empty())
        Log::Error("The character positions have not been initialized yet.");
    const auto found = m_Positions.find(position);
    return found == m_Positions.end() ? Vec3(0) : found->second;
}

Ref<Character> CharacterManager::GetCharacterInstance(std::string_view characterName) const
{
    const auto found = m_Characters.find(characterName);
    return found == m_Characters.end() ? nullptr : found->second;
}

Ref<Character> CharacterManager::FindExpected(std::string_view characterName) const
{
    const Ref<Character> character = GetCharacterInstance(characterName);
    if (!character)
        Log::Error("The stage has no character named \"{}\".", characterName);
    return character;
}

void CharacterManager::CreateCharacters(const std::vector<std::string>& characterNames)
{
    for (const std::string& characterName : characterNames)
        CreateCharacter(characterName);
}

void CharacterManager::CreateCharacter(const std::string& characterName)
{
    const auto data = LoadManager::Instance().GetAsset<CharacterData>(characterName);
    if (!data) {
        Log::Error("Cannot create the character \"{}\": it is not loaded.", characterName);
        return;
    }
    if (data->isPlayer || m_Characters.contains(characterName))
        return;
    auto& character = object().CreateChild(data->name).AddComponent<Character>();
    character.Load(data);
    FitToView(character);
    m_Characters.emplace(characterName, character);
    Park(character, OffscreenLeft);
}

void CharacterManager::DestroyCharacter(std::string_view characterName)
{
    const auto found = m_Characters.find(characterName);
    if (found == m_Characters.end())
        return;
    const Ref<Character> character = found->second;
    m_Characters.erase(found);
    std::erase(m_CharactersOnScreen, character);
    character->object().Destroy();
}

} // namespace Velmora
