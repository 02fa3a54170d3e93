/*
 * Presents a new place: background, camera, uncovering of the screen, title card. Present runs
 * these steps in order, while swiping and buttons stay off from OnEnter until
 * OnCameraFinishedMoving, which also hands the story on. On an empty stage the end of the pan
 * calls that method; with characters present there is no pan, and Present calls it after the title
 * card.
 */
#include "story/commands/Location.h"

#include "content/AssetManager.h"
#include "engine/gfx/Sprite.h"
#include "flow/screens/hud/InGameView.h"
#include "framework/utils/ColorPalette.h"
#include "framework/utils/WaitForFrameRate.h"
#include "player/Player.h"
#include "presentation/effects/WakeUpEye.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/BackgroundData.h"
#include "presentation/stage/CameraController.h"
#include "story/CommandType.h"
#include "story/Scenery.h"
#include "story/Story.h"
#include "story/StoryEditorAssets.h"

namespace Velmora {

namespace {

const CommandType TYPE(std::type_identity<Location>(),
                       {"Narrative", "Location", "Presents a location with its name and a camera movement.",
                        StoryEditingMode::Direction | StoryEditingMode::Narrative});

constexpr const char* NO_LOCATION = "No Location Selected";

constexpr unsigned STEADY_FRAME_RATE = 20;
constexpr float FRAME_RATE_WINDOW = 0.05f;
constexpr float FRAME_RATE_TIMEOUT = 10;

constexpr float FADE_DURATION = 2.4f;
constexpr float TITLE_DELAY = 2;
constexpr float TITLE_DURATION = 4;
// With characters on stage there is no pan: a slower fade and a pause at either end take its time.
constexpr float STILL_FADE_DURATION = 4;
constexpr float STILL_PAUSE = 1;

void PanTo(Location::Destination place, float duration, TweenfType easing, Action onArrived = {})
{
    CameraController& camera = Scenery::MainCamera();
    if (place == Location::Destination::Left)
        camera.PanToLeft(duration, easing, std::move(onArrived));
    else if (place == Location::Destination::Right)
        camera.PanToRight(duration, easing, std::move(onArrived));
    else
        camera.PanToX(Background::instance()->transform().position().x, duration, easing, std::move(onArrived));
}

} // namespace

void Location::OnCreate()
{
    if (m_EyeEffect != Eye::None)
        WakeUpEye::GetInstance(); // made now, so as not to cost a frame later
}

void Location::OnEnter()
{
    Scenery::MainCamera().StopSwipePan();
    Scenery::HideButtons();
    StartRoutine(Present());
}

Routine Location::Present()
{
    co_await Scenery::ShowBackground(m_BackgroundName);
    // The screen is still covered at this point, so uneven frames after loading stay out of sight.
    co_await WaitForFrameRate(STEADY_FRAME_RATE, FRAME_RATE_WINDOW, FRAME_RATE_TIMEOUT);

    // Read once, so that the camera, the uncovering and the final hand-over follow the same case
    // even if the stage changes meanwhile.
    const bool hasCharacters = Scenery::HasCharacters();
    // A duration of 0 places the camera before anything is seen: at its destination when no pan
    // follows, otherwise where the pan begins.
    PanTo(hasCharacters ? m_Destination : panStart(), 0, TweenfType::Linear);
    co_await Uncover(hasCharacters);
    // The pan is not awaited. It runs alongside the title card, and its callback may hand the
    // story on while Present is still busy with the card.
    if (!hasCharacters)
        PanTo(m_Destination, PAN_SPEED, TweenfType::CubicEaseInOut, Bind(this, &Location::OnCameraFinishedMoving));

    co_await ShowTitleCard();
    // Nothing else ends the command in this case.
    if (hasCharacters) {
        co_await Seconds(STILL_PAUSE);
        OnCameraFinishedMoving();
    }
}

Location::Destination Location::panStart() const
{
    // The pan starts opposite its destination: Right starts from the left and Left from the right.
    // For Middle either side would do, so m_From decides.
    const bool isFromLeft =
        m_Destination == Destination::Middle ? m_From == FromDirection::Left : m_Destination == Destination::Right;
    return isFromLeft ? Destination::Left : Destination::Right;
}

Routine Location::Uncover(bool hasCharacters)
{
    // The eyelids take precedence over m_FadeInColor. m_Resume calls for them even without an eye
    // effect, and they then simply open.
    if (const Ref<WakeUpEye> eyelids = m_EyeEffect != Eye::None || m_Resume ? WakeUpEye::GetInstance() : nullptr) {
        Scenery::MainCamera().HideFadeScreen();
        if (m_EyeEffect == Eye::WakeUp)
            eyelids->PlayWakeUp();
        else
            eyelids->PlayOpen(false);
        // Awaited, so neither the pan nor the title card begins before this is over.
        co_await Scenery::WaitForEyelids(eyelids);
    } else if (m_FadeInColor != FadeColor::None) {
        if (hasCharacters)
            co_await Seconds(STILL_PAUSE);
        // Not awaited, so the pan starts while the picture is still fading in. With characters,
        // the pause of 1 second and the fade of 4 replace the usual 2.4.
        Scenery::MainCamera().FadeIn(hasCharacters ? STILL_FADE_DURATION : FADE_DURATION,
                                     m_FadeInColor == FadeColor::White ? Color::WHITE : ColorPalette::BLUE);
    } else {
        Scenery::MainCamera().HideFadeScreen(); // what covered the screen until the camera was in place
    }
}

Routine Location::ShowTitleCard()
{
    // A place that could not be fetched has no card: the stage still shows the one before.
    const auto place = AssetManager::Instance().activeBgData();
    if (!place || place->name != m_BackgroundName)
        co_return;
    // The card comes up 2 seconds after Uncover returns and stays for 4, so this routine takes
    // about 6 seconds when there is a card.
    co_await Seconds(TITLE_DELAY);
    InGameView::GetView()->ShowLocation(place->locationName, place->description, GetStory()->currentProgression);
    co_await Seconds(TITLE_DURATION);
    InGameView::GetView()->HideLocation();
}

void Location::OnCameraFinishedMoving()
{
    Player::Instance().CheckDailyRewardOnRefill(false);
    // Gives back the swiping and the buttons that OnEnter took away, before the next command runs.
    Scenery::MainCamera().StartSwipePan();
    Scenery::ShowButtons();
    Continue();
}

std::string Location::GetSummary() const
{
    return m_BackgroundName.empty() ? NO_LOCATION : fmt::format("{} to {}", m_BackgroundName, ToString(m_Destination));
}

std::shared_ptr<Texture> Location::GetThumbnail() const
{
    const auto background = StoryEditorAssets::Instance().GetAsset(m_BackgroundName).As<BackgroundData>();
    // The left sprite stands for the whole background. Null when the asset or that sprite is
    // missing.
    return background && background->leftSprite ? background->leftSprite->texture : nullptr;
}

std::string Location::GetError() const
{
    return m_BackgroundName.empty() ? NO_LOCATION : "";
}

Color Location::GetButtonColor() const
{
    return Color::FromBytes(229, 225, 162);
}

bool Location::Find(std::string_view searchText) const
{
    // Upper and lower case must match here, unlike in Dialogue::Find.
    return m_BackgroundName.find(searchText) != std::string::npos;
}

} // namespace Velmora
