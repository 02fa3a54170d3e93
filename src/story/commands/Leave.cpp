/*
 * Covers the screen on leaving a place and, when the stage is empty, pans to the farther side of
 * the background. Transition reports whether a pan will call onFinished; TransitionThenContinue
 * does the finishing itself when none will.
 */
#include "story/commands/Leave.h"

#include "presentation/stage/Background.h"
#include "presentation/stage/CameraController.h"
#include "story/CommandType.h"
#include "story/Scenery.h"

namespace Velmora {

namespace {

const CommandType TYPE(std::type_identity<Leave>(), {"Narrative", "Leave", "Transition when you leave a place.",
                                                     StoryEditingMode::Direction | StoryEditingMode::Narrative});

constexpr float FADE_SHARE = 0.5f; // of the transition

} // namespace

bool Leave::Transition(Color color, float duration, Action onFinished)
{
    CameraController& camera = Scenery::MainCamera();
    camera.StopSwipePan();
    camera.FadeOut(duration * FADE_SHARE, color);
    if (Scenery::HasCharacters())
        return false;

    Background& background = *Background::instance();
    const float x = Scenery::cameraX();
    const bool isNearerRight = std::abs(background.right() - x) < std::abs(background.left() - x);
    // Half a view is kept from the edge, so the picture fills the screen. With edges at -10 and
    // 10, a half width of 3 and the camera at 4, the right is nearer (6 against 14) and the pan
    // goes to -7.
    const float farSide = isNearerRight ? background.left() + background.viewHalfWidth()
                                        : background.right() - background.viewHalfWidth();
    camera.PanToX(farSide, duration, TweenfType::QuinticEaseOut, std::move(onFinished));
    background.Blur(duration * FADE_SHARE, false);
    return true;
}

Routine Leave::TransitionThenContinue(Ref<Command> command, Color color, float duration)
{
    const Action finish = Bind(command.get(), [command] {
        Background::instance()->Unblur(0, false);
        command->Continue();
    });
    // The pan calls finish on arrival; calling it here too would continue the command twice.
    if (Transition(color, duration, finish))
        co_return;
    co_await Seconds(duration * FADE_SHARE);
    finish();
}

void Leave::OnEnter()
{
    const Color color = m_FadeOutColor == FadeColor::White ? Color::WHITE : Color::BLACK;
    StartRoutine(TransitionThenContinue(*this, color, PAN_SPEED));
}

Color Leave::GetButtonColor() const
{
    return Color::FromBytes(22, 160, 133);
}

} // namespace Velmora
