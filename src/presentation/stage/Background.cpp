/*
 * Shows a two-part background with its particles and ambience, and blurs or clears it on request.
 * Show takes the data that AssetManager has loaded, places both halves and works out their outer
 * edges. Each blur request goes through ChangeBlur, which either settles at once or runs
 * AnimateBlur and settles at its end. A settled blur is a frozen frame held by StaticRendering, so
 * whatever alters the picture or the screen size must renew that frame.
 */
#include "presentation/stage/Background.h"

#include "content/AssetManager.h"
#include "content/LoadManager.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/gfx/BlurEffect.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "flow/FlowManager.h"
#include "flow/screens/hud/InGameView.h"
#include "framework/easing/Tweenf.h"
#include "framework/settings/LeToolSettings.h"
#include "player/Player.h"
#include "player/SaveUtils.h"
#include "presentation/effects/StaticRendering.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/BackgroundData.h"
#include "presentation/stage/CameraController.h"

#include <utility>

namespace Velmora {
namespace {

constexpr float BLUR_REFERENCE_HEIGHT = 1920;
constexpr float BLUR_STATUS_DURATION = 0.5f;

void SaveThumbnail(const std::string& backgroundName)
{
    const std::shared_ptr<Texture> texture = AssetManager::Instance().activeBgThumbnailTexture();
    if (!texture)
        return;
    const Pixels pixels = texture->Read();
    const std::string_view bytes = pixels.rawBytes();
    const BackgroundThumbnail thumbnail{backgroundName, {bytes.begin(), bytes.end()}, true};

    // A side episode files its thumbnail under the level's id, other play under the player's
    // current slot, so neither overwrites the other's.
    if (const FlowManager& flow = FlowManager::Instance(); flow.isPlayingSideEpisode())
        SaveUtils::SaveBackgroundThumbnail(thumbnail, flow.currentLevel()->id);
    else
        SaveUtils::SaveBackgroundThumbnail(thumbnail, Player::Instance().currentSlotNumber());
}

} // namespace

Background::Background(Camera& camera, SpriteRenderer& leftSprite, SpriteRenderer& rightSprite)
    : m_Camera(camera),
      m_LeftSprite(leftSprite),
      m_RightSprite(rightSprite),
      m_BlurComponent(camera.GetComponent<BlurEffect>()),
      m_StaticRendering(camera.GetComponent<StaticRendering>())
{
}

Ref<Background> Background::instance()
{
    // Searched for again whenever the reference is empty, so the result may still be null in a
    // scene without a background.
    if (!s_Instance)
        s_Instance = SceneManager::Find<Background>();
    return s_Instance;
}

void Background::OnCreate()
{
    TuneBlur();
}

void Background::OnAfterUpdate()
{
    if (m_ScreenSize == Screen::size())
        return;
    // The blur size depends on the screen height and a frozen frame was taken at the old size, so
    // tuning comes first and the frame is then taken anew.
    TuneBlur();
    RenewFrozenFrame();
}

float Background::viewHalfWidth() const
{
    // Measures at the picture's own depth, from the camera to the right edge of the view. With the
    // eye at x = 3 and that edge at x = 8, the half width is 5.
    const Vec3 eye = m_Camera->transform().position();
    const float distance = std::abs(transform().position().z - eye.z);
    return std::abs(m_Camera->ViewportToWorldPoint({1, 0.5f, distance}).x - eye.x);
}

void Background::LoadBackgroundRenderTexture()
{
    // The texture has to be loaded before GetAsset can hand it to StaticRendering.
    AssetManager::Instance().LoadBackgroundRenderTexture();
    m_StaticRendering->SetRenderTexture(LoadManager::Instance().GetAsset<RenderTexture>(BG_RENDERTEXTURE));
}

void Background::Show()
{
    const std::shared_ptr<BackgroundData> data = AssetManager::Instance().activeBgData();
    if (!data)
        return Log::Error("There is no background to show: none is loaded.");

    m_LeftSprite->sprite = data->leftSprite;
    m_RightSprite->sprite = data->rightSprite;
    // The halves meet at this object's x, since their pivots lie on the inner edges. At x = 0 and
    // scale 1, a left half 10 units wide has min.x = -10, so m_Left is -10.
    const float x = transform().position().x;
    m_Left = x + transform().localScale.x * data->leftSprite->bounds().min.x;
    m_Right = x + transform().localScale.x * data->rightSprite->bounds().max.x;

    SaveThumbnail(data->name);
    if (s_EnableParticles)
        PlaceParticles(*data);
    if (!data->ambientEvent.empty())
        SoundManager::Instance().PlayAmbient(data->ambientEvent);
    // A frame frozen earlier would go on showing the previous background.
    RenewFrozenFrame();
}

void Background::SetColor(Color color)
{
    m_LeftSprite->color = color;
    m_RightSprite->color = color;
}

Routine Background::RunFlash(float delay)
{
    constexpr float RAMP_DURATION = 1.0f / 3;
    const auto setFlash = [this](float value) { m_Flash = value; };
    co_await Seconds(delay);
    co_await Tweenf::Update(setFlash, RAMP_DURATION, 0, 1);
    co_await Tweenf::Update(setFlash, RAMP_DURATION, 1, 0);
}

void Background::PlaceParticles(const BackgroundData& data)
{
    for (const Ref<SceneObject>& previous : std::exchange(m_Particles, {}))
        previous->Destroy();

    // The three lists are matched by index. An empty entry is skipped without shifting the others,
    // and an emitter beyond the end of a shorter list keeps its default position or rotation.
    for (size_t i = 0; i < data.particles.size(); ++i) {
        if (!data.particles[i]) {
            Log::Warning("The current Background has unreferenced particles.");
            continue;
        }
        SceneObject& emitter = object().CreateChild("Particles", false);
        emitter.AddComponent<ParticleSystem>(*data.particles[i]);
        if (i < data.particlesPos.size())
            emitter.transform().localPosition = data.particlesPos[i];
        if (i < data.particleRot.size())
            emitter.transform().localRotation = data.particleRot[i].z;
        m_Particles.emplace_back(emitter);
    }
    // The background may be shown while a blur is wanted, so the new emitters need the current
    // state too.
    RefreshParticles();
}

void Background::RefreshParticles()
{
    // Follows the wanted state, not m_IsBlurred: particles go as a blur begins and return as an
    // unblur begins.
    for (const Ref<SceneObject>& emitter : m_Particles)
        emitter->SetActive(!m_WantsBlur && !m_IsEndEpisode);
}

void Background::TuneBlur()
{
    const bool simple = AssetManager::s_UseSimplifiedBlurEffect;
    m_ScreenSize = Screen::size();
    // Scales with the screen height to look alike on every screen: a setting of 4 becomes 2 at a
    // height of 960.
    m_BlurSize = (simple ? LeToolSettings::simpleBlurSize() : LeToolSettings::blurSize()) * m_ScreenSize.y
                 / BLUR_REFERENCE_HEIGHT;
    m_BlurComponent->blurIterations =
        simple ? LeToolSettings::simpleBlurIterations() : LeToolSettings::blurIterations();
    m_BlurComponent->downsample = simple ? LeToolSettings::simpleBlurDownsample() : LeToolSettings::blurDownsample();
}

void Background::Blur(float duration, bool blurIfInterrupted)
{
    ChangeBlur(true, duration, blurIfInterrupted);
}

void Background::Unblur(float duration, bool blurIfInterrupted)
{
    ChangeBlur(false, duration, blurIfInterrupted);
}

void Background::UpdateBlurStatus(bool blur)
{
    const Ref<InGameView> hud = InGameView::GetView();
    blur = blur || (hud && hud->IsPhoneCallOccuring());
    // The last argument repeats the target, so the result is the same when the change cannot be
    // animated.
    ChangeBlur(blur, BLUR_STATUS_DURATION, blur);
}

void Background::ChangeBlur(bool blur, float duration, bool blurIfInterrupted)
{
    const bool instant = duration == 0 || !s_EnableBlurTransitions;
    // Here the fallback replaces the request: Blur(0, false) ends sharp and Unblur(0, true) ends
    // blurred.
    if (instant)
        blur = blurIfInterrupted;
    // A repeated request is normally ignored and lets the running change finish, but an instant
    // one must end that change now.
    const bool cutsShort = instant && m_BlurChange.isRunning();
    if (blur == m_WantsBlur && !cutsShort)
        return;

    // The old routine stops first, or two would write the blur amount by turns. The wanted state
    // is set before the calls below, which read it.
    m_BlurChange.Stop();
    m_WantsBlur = blur;
    RefreshParticles();
    if (instant)
        SettleBlur();
    else
        m_BlurChange = StartRoutine(AnimateBlur(duration));
}

Routine Background::AnimateBlur(float duration)
{
    m_IsBlurred = true;
    m_StaticRendering->Disable();
    m_BlurComponent->setEnabled(true);
    // Starts from the amount now shown: an unblur that interrupts a blur at 0.4 runs from 0.4 to 0
    // without a jump, over the full duration.
    co_await Tweenf::Update(Bind(this, &Background::SetBlurAmount), duration, m_BlurAmount, m_WantsBlur ? 1.0f : 0.0f);
    SettleBlur();
}

void Background::SetBlurAmount(float amount)
{
    m_BlurAmount = amount;
    m_BlurComponent->blurSize = amount * m_BlurSize;
}

// At rest the live blur is always off: a blurred background is a frozen frame.
void Background::SettleBlur()
{
    m_IsBlurred = m_WantsBlur;
    SetBlurAmount(m_IsBlurred ? 1 : 0);
    m_StaticRendering->Disable();
    if (m_IsBlurred) {
        // The live blur must be on while the frame is frozen, or the frame would be sharp. It can
        // go off afterwards, as the frozen picture already holds it.
        m_BlurComponent->setEnabled(true);
        m_StaticRendering->Enable();
    }
    m_BlurComponent->setEnabled(false);
}

void Background::RenewFrozenFrame()
{
    if (m_StaticRendering->IsStatic())
        SettleBlur();
}

void Background::SetEndEpisodeMode(float scrollDuration)
{
    m_IsEndEpisode = true;
    RefreshParticles();
    StartRoutine(ScrollForever(scrollDuration));
}

Routine Background::ScrollForever(float scrollDuration)
{
    const Ref<CameraController> camera = m_Camera->GetComponent<CameraController>();
    camera->StopSwipePan();
    while (m_IsEndEpisode) {
        // Each round goes back to the left with no duration, then pans right for as long as the
        // routine waits.
        camera->PanToLeft(0, TweenfType::Linear);
        camera->PanToRight(scrollDuration, TweenfType::Linear);
        co_await Seconds(scrollDuration);
    }
}

} // namespace Velmora
