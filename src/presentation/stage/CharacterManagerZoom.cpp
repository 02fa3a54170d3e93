// The stage camera's zoom on a character.

#include "engine/gfx/Camera.h"
#include "framework/easing/Tweenf.h"
#include "framework/settings/LeToolSettings.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterManager.h"

namespace Velmora {

using enum CharacterPosition;

namespace {

constexpr TweenfType ZOOM_TWEEN_TYPE = TweenfType::CubicEaseOut;
// A zoom on a character stops halfway between the initial and the zoomed view, both in direction
// and in field of view.
constexpr float CHARACTER_ZOOM = 0.5f;
constexpr Vec3 STRAIGHT_AHEAD{0, 0, 1};

// Turns one unit direction towards another at an even pace.
Vec3 Slerp(Vec3 from, Vec3 to, float t)
{
    // Rounding can take the dot product of two unit vectors slightly past 1, where acos has no
    // result, hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    // Equal directions would divide by sin(0), so they return early. For directions 90 degrees
    // apart and t = 0.5, both weights are about 0.707, which gives a unit vector midway.
    return angle == 0 ? from : (from * std::sin((1 - t) * angle) + to * std::sin(t * angle)) / std::sin(angle);
}

} // namespace

void CharacterManager::AimZooms()
{
    const auto towards = [this](float x) { return PointInView(x, LeToolSettings::zoomLookAtHeight()); };
    // The sides are placed with the stage points; the edge is only there to place them from.
    m_LookAts = {{Middle, towards(0.5f)}, {CroppedRight, towards(1)}};
    // Until a zoom picks a target both directions are the same, so SetZoom does not turn the
    // camera.
    m_InitialRotation = m_TargetRotation = glm::normalize(m_StageCamera->forward);
}

void CharacterManager::ZoomOnCharacter(std::string_view characterName, float duration)
{
    ZoomOnCharacter(FindExpected(characterName), duration);
}

void CharacterManager::ZoomOnCharacter(Ref<Character> character, float duration)
{
    if (!character)
        return;
    const auto lookAt = m_LookAts.find(character->position());
    // m_LookAts also has an entry for CroppedRight, so finding the position there is not enough;
    // it must be a centre one too.
    if (!HasAny(character->position(), CenterPositions) || lookAt == m_LookAts.end()) {
        Log::Warning("You are trying to zoom on {} but he/she is not at one of these screen positions: middle, left or "
                     "right.",
                     character->name());
        return;
    }
    m_TargetRotation = glm::normalize(lookAt->second - m_StageCamera->transform().position());
    ZoomTo(CHARACTER_ZOOM, duration);
}

void CharacterManager::ResetCameraZoom(float duration)
{
    if (duration == 0)
        m_StageCamera->forward = STRAIGHT_AHEAD;
    else
        ZoomTo(0, duration);
}

void CharacterManager::ZoomTo(float progress, float duration)
{
    // The tween starts from the progress reached so far, so the field of view goes on from its
    // present value. From 0 to 0.5, the cubic ease-out is already at 0.4375 after half the time.
    StartRoutine(
        Tweenf::Update(Bind(this, &CharacterManager::SetZoom), duration, m_ZoomProgress, progress, ZOOM_TWEEN_TYPE));
}

void CharacterManager::SetZoom(float progress)
{
    m_ZoomProgress = progress;
    m_StageCamera->forward = Slerp(m_InitialRotation, m_TargetRotation, progress);
    m_StageCamera->fieldOfView = LerpUnclamped(LeToolSettings::initialFOV(), LeToolSettings::zoomFOV(), progress);
}

} // namespace Velmora
