#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/records/TweenfType.h"

namespace Velmora {

class Fade;
class Texture;

// Moves the main camera along the background, by command or under the player's finger, and fades the screen.
// Durations are in game time.
class CameraController final : public Component {
public:
    float swipeSpeedMultiplier = 60;
    float swipeInertiaDecreaseSpeed = 2.25f; // per second
    float elasticReturnTime = 0.4f;
    float sideBordersRatio = 0.1f; // of the range, at each end: the camera does not come to rest there

    // Each removes the background's blur at once. With no duration the camera jumps, and arrives within the call.
    void PanToX(float x, float duration, TweenfType easeType, Action arriveAction = {});
    void PanToLeft(float duration, TweenfType easeType, Action arriveAction = {});
    void PanToRight(float duration, TweenfType easeType, Action arriveAction = {});

    // Refused while a character stands in the centre or the game is paused.
    void StartSwipePan();
    void StopSwipePan() { m_SwipePanActive = false; }
    // The touch under way, or the one just lifted, has moved the camera: it was a drag, not a tap.
    bool hasFollowedTouch() const { return m_HasFollowedTouch; }

    void FadeIn(float duration, Color color, std::shared_ptr<Texture> image = nullptr);
    void FadeOut(float duration, Color color, std::shared_ptr<Texture> image = nullptr);
    void HideFadeScreen();
    void ShowFadeScreen();
    void ShowFadeScreen(Color color);

private:
    struct Range {
        float left = 0;
        float right = 0;

        float Clamp(float x) const { return std::max(left, std::min(x, right)); }
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnAnimate() override;

    // Where the camera can stand without showing an edge of the picture, and the part of that inside the margins.
    static Range PanRange();
    Range InnerRange() const;

    Routine Pan(float x, float duration, TweenfType easeType, Action arriveAction);
    bool MayFollowFinger();
    void FollowFinger();
    void SetX(float x);
    Fade& fade() const;

    float m_CurrentSwipeInput = 0; // pixels a frame
    float m_ElasticReturnVelocity = 0;
    bool m_SwipePanActive = false;
    bool m_NeedToCancelScrolling = false; // until every finger has been lifted
    bool m_HasFollowedTouch = false;
    Vec2 m_ScreenSizeAtLastPan{0};
};

} // namespace Velmora
