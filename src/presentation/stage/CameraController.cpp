/*
 * Moves the camera along x over the background and leaves its height and depth alone. Commands pan
 * it at once or in a routine, while OnUpdate lets a finger drag it unless characters are on
 * screen, a phone call is under way or the game is paused. A released swipe runs on and slows
 * down, and a camera left in the outer margin is drawn back. After the window changes size,
 * OnAnimate holds the camera within the picture until the next pan.
 */
#include "presentation/stage/CameraController.h"

#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/EventSystem.h"
#include "flow/screens/hud/InGameView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/easing/TweenfExtensions.h"
#include "presentation/effects/Fade.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/CharacterManager.h"

namespace Velmora {
namespace {

// In pixels a frame.
constexpr float DEAD_ZONE = 5;
constexpr float FASTEST_SWIPE = 50;

bool IsCenterTaken()
{
    const Ref<CharacterManager> stage = CharacterManager::active();
    return stage && stage->GetCharacterOnScreenNumber() > 0;
}

// Scales the movement from the touch's own time span to the frame's: 12 pixels in 0.01 s make 24
// in a frame of 0.02 s. A span of 0 gives no finite share, so the pixels count as they are.
float SwipeOf(const Touch& touch)
{
    if (touch.phase != TouchPhase::Moved)
        return 0;
    const float share = Time::deltaTime() / touch.deltaTime;
    const float pixels = touch.deltaPosition.x * (std::isfinite(share) ? share : 1);
    return std::abs(pixels) <= DEAD_ZONE ? 0 : std::clamp(pixels, -FASTEST_SWIPE, FASTEST_SWIPE);
}

} // namespace

void CameraController::OnCreate()
{
    m_ScreenSizeAtLastPan = Screen::size();
}

CameraController::Range CameraController::PanRange()
{
    // A picture from -19 to 19 and a view half width of 8 give -11 to 11. If the view is wider
    // than the picture, reach is 0 and the camera is held in the middle.
    const Background& background = *Background::instance();
    const float middle = (background.left() + background.right()) / 2;
    const float reach = std::max(0.0f, background.right() - middle - background.viewHalfWidth());
    return {middle - reach, middle + reach};
}

CameraController::Range CameraController::InnerRange() const
{
    // With a ratio of 0.1, a range of -11 to 11 becomes -8.8 to 8.8.
    const Range range = PanRange();
    const float margin = sideBordersRatio * (range.right - range.left);
    return {range.left + margin, range.right - margin};
}

void CameraController::PanToX(float x, float duration, TweenfType easeType, Action arriveAction)
{
    Background::instance()->Unblur(0, false);
    // While the size stays the same, OnAnimate does not clamp, so a command may place the camera
    // outside the range.
    m_ScreenSizeAtLastPan = Screen::size();
    if (duration != 0) {
        StartRoutine(Pan(x, duration, easeType, std::move(arriveAction)));
        return;
    }
    SetX(x);
    arriveAction();
}

void CameraController::PanToLeft(float duration, TweenfType easeType, Action arriveAction)
{
    PanToX(InnerRange().left, duration, easeType, std::move(arriveAction));
}

void CameraController::PanToRight(float duration, TweenfType easeType, Action arriveAction)
{
    PanToX(InnerRange().right, duration, easeType, std::move(arriveAction));
}

Routine CameraController::Pan(float x, float duration, TweenfType easeType, Action arriveAction)
{
    const Vec3 from = transform().position();
    co_await TweenfExtensions::Move(object(), {x, from.y, from.z}, duration, easeType);
    arriveAction();
}

void CameraController::SetX(float x)
{
    const Vec3 position = transform().position();
    transform().setPosition({x, position.y, position.z});
}

// A place that was chosen for a narrower window would show the edge of the picture.
void CameraController::OnAnimate()
{
    if (m_ScreenSizeAtLastPan != Screen::size())
        SetX(PanRange().Clamp(transform().position().x));
}

void CameraController::StartSwipePan()
{
    if (!IsCenterTaken() && Time::timeScale() != 0)
        m_SwipePanActive = true;
}

void CameraController::OnUpdate()
{
    // This comes before the early return, so that a tap made while characters are shown does not
    // pass for the drag before it.
    if (const std::span<const Touch> touches = Input::touches();
        !touches.empty() && touches.front().phase == TouchPhase::Began)
        m_HasFollowedTouch = false;
    const Ref<InGameView> hud = InGameView::GetView();
    if (IsCenterTaken() || (hud && hud->IsPhoneCallOccuring()))
        return;
    if (MayFollowFinger())
        FollowFinger();
}

bool CameraController::MayFollowFinger()
{
    const std::span<const Touch> touches = Input::touches();
    if (!m_SwipePanActive || (!touches.empty() && EventSystem::IsPointerOverUI(touches.front().fingerId))) {
        // A finger that came down on the UI must not drag the picture once it slides off.
        // Following stays refused up to and including the first frame without touches.
        m_NeedToCancelScrolling = true;
        m_CurrentSwipeInput = 0;
        return false;
    }
    if (m_NeedToCancelScrolling) {
        m_NeedToCancelScrolling = !touches.empty();
        return false;
    }
    const Ref<PauseView> pauseView = PauseView::GetView();
    return !pauseView || !pauseView->isPaused();
}

void CameraController::FollowFinger()
{
    const std::span<const Touch> touches = Input::touches();
    const bool touching = !touches.empty() && !touches.front().isLifted();
    if (touching) {
        m_CurrentSwipeInput = 2 * SwipeOf(touches.front()) * Time::timeScale();
        m_HasFollowedTouch = m_HasFollowedTouch || m_CurrentSwipeInput != 0;
    } else
        m_CurrentSwipeInput = Lerp(m_CurrentSwipeInput, 0, swipeInertiaDecreaseSpeed * Time::deltaTime());

    const float viewports = m_CurrentSwipeInput / static_cast<float>(GetComponent<Camera>()->pixelWidth());
    // The minus makes the picture go with the finger. At normal time scale and the default speed,
    // 10 pixels to the right on a width of 1000 give an input of 20, or 0.02 of the view, and the
    // camera goes 2.4 units left.
    float x = PanRange().Clamp(transform().position().x - 2 * swipeSpeedMultiplier * viewports);

    // A finger can hold the camera in the margin. Once it is lifted there, the spring takes over
    // and the inertia is dropped, so that the two do not work against each other.
    if (const float rest = InnerRange().Clamp(x); touching || rest == x) {
        m_ElasticReturnVelocity = 0;
    } else {
        x = SmoothDamp(x, rest, m_ElasticReturnVelocity, elasticReturnTime, Time::deltaTime());
        m_CurrentSwipeInput = 0;
    }
    SetX(x);
}

Fade& CameraController::fade() const
{
    // The Fade has to sit on the camera's object or below it.
    return *Ref(object().GetComponentInChildren<Fade>());
}

void CameraController::FadeIn(float duration, Color color, std::shared_ptr<Texture> image)
{
    fade().FadeIn(duration, color, std::move(image));
}

void CameraController::FadeOut(float duration, Color color, std::shared_ptr<Texture> image)
{
    fade().FadeOut(duration, color, std::move(image));
}

void CameraController::HideFadeScreen()
{
    fade().Hide();
}

void CameraController::ShowFadeScreen()
{
    fade().Show();
}

void CameraController::ShowFadeScreen(Color color)
{
    fade().Show(color);
}

} // namespace Velmora
