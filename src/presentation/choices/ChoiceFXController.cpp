/*
 * Stages a decision in two steps: listeners hooked to story lines turn a sign on and off, and
 * static calls then play the outcome. Each listener unhooks itself and forwards to the active
 * controller, which works on the stage's vignette, blur and zoom. The signs switch the blur on and
 * PlayResult switches it off, so a sign needs a result after it. Affinity results pass the held
 * line to the feedback box, which resumes it; without a controller or a box the line is resumed
 * directly.
 */
#include "presentation/choices/ChoiceFXController.h"

#include "content/AssetManager.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "flow/screens/hud/InGameView.h"
#include "framework/easing/Tweenf.h"
#include "framework/settings/VelmoraSettings.h"
#include "presentation/choices/DecisionFeedbackText.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/effects/VignettingController.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterData.h"
#include "presentation/stage/CharacterManager.h"
#include "story/Node.h"
#include "story/commands/AffinityScoreCheck.h"
#include "story/commands/Dialogue.h"

namespace Velmora {
namespace {

constexpr float ZOOM_TIME = 3;
constexpr float UNZOOM_TIME = 1.5f;
constexpr float DIMMED = 0.5f;
constexpr float DIM_TIME = 0.4f;
constexpr float RESULT_TIME = 1;

// Of the first score check in the blocks that follow the line's.
std::string TestedCharacter(const Command& line)
{
    for (const Ref<Node>& block : line.node()->outputs()) {
        if (const auto* check = block->FindCommand<AffinityScoreCheck>())
            return check->characterName();
    }
    // BeginAffinityCheck takes the empty name to mean that no output holds a check.
    return {};
}

// Over the character: in the middle if they stand alone, else on their side.
Vec3 AffinityResultPosition(const std::string& characterName)
{
    const Ref<CharacterManager> stage = CharacterManager::active();
    const Ref<Character> character = stage->GetCharacterInstance(characterName);
    float x = 0.5f;
    // The x is read in the stage camera's view and used in the main camera's: a character at 0.3
    // of the one gets the effect at 0.3 of the other. An unknown name gives no instance, and the
    // effect stays at 0.5.
    if (character && stage->GetCharacterOnScreenNumber() != 1)
        x = stage->stageCamera()->WorldToViewportPoint(stage->GetWorldPosition(character->position())).x;
    // Standing one unit beyond the background does not hide the effect, since the effects camera
    // draws its own layer over the picture. PlaceEffect scales it to whatever distance it finds.
    return Camera::main()->ViewportToWorldPoint({x, 0.5f, ChoiceFXController::BackgroundDistance() + 1});
}

std::string StandardFeedback(bool isCheck, bool isPositive)
{
    if (isCheck)
        return isPositive ? VelmoraSettings::affinityCheckSuccessText() : VelmoraSettings::affinityCheckFailureText();
    return isPositive ? VelmoraSettings::affinityChoiceSuccessText() : VelmoraSettings::affinityChoiceFailureText();
}

} // namespace

using FX = ChoiceFXController;

const Callback<Command&> FX::StartAffinityChoiceSign =
    Once(&StartAffinityChoiceSign, &Command::onCommandStart, &FX::BeginAffinityChoice);
const Callback<Command&> FX::UndoAffinityChoiceSign =
    Once(&UndoAffinityChoiceSign, &Command::onCommandEnd, &FX::EndAffinityChoice);
const Callback<Command&> FX::StartAffinityCheckSign =
    Once(&StartAffinityCheckSign, &Command::onCommandStart, &FX::BeginAffinityCheck);
const Callback<Command&> FX::UndoAffinityCheckSign =
    Once(&UndoAffinityCheckSign, &Command::onCommandEnd, &FX::EndAffinityCheck);
const Callback<Command&> FX::StartBranchingChoiceFX =
    Once(&StartBranchingChoiceFX, &Command::onCommandStart, &FX::BeginCrucialChoice);
const Callback<Command&> FX::UndoBranchingChoiceFX =
    Once(&UndoBranchingChoiceFX, &Command::onCommandStart, &FX::EndCrucialChoice);

// Takes the listener's address because the listener is still being initialized when this runs: a
// copy in the lambda would read an object that has no value yet. The listeners are static, so the
// address stays good. The event has to be the one the listener gets hooked to, or the removal
// misses it and it runs again.
Callback<Command&> ChoiceFXController::Once(const Callback<Command&>* self, Event<Command&> Command::*event,
                                            void (ChoiceFXController::*action)(Command&))
{
    return [=](Command& line) {
        // Comes before the test for a controller, so that a line played without one does not keep
        // the listener either.
        line.*event -= *self;
        if (s_ActiveChoiceFX)
            (*s_ActiveChoiceFX.*action)(line);
    };
}

void ChoiceFXController::OnCreate()
{
    if (!s_ActiveChoiceFX)
        s_ActiveChoiceFX = this;
}

// The effects' camera sees what the main one sees, and costs nothing while there is no effect.
void ChoiceFXController::FollowMainCamera()
{
    // Runs after each update, and again from PlaceEffect, which needs the current view for its
    // measurements. Without a main camera the effects camera is switched off and keeps its last
    // view.
    const Ref<Camera> main = Camera::main();
    m_Camera->setEnabled(main && m_Camera->object().GetComponentInChildren<ParticleSystem>());
    if (!main)
        return;
    m_Camera->transform().setPosition(main->transform().position());
    m_Camera->orthographic = main->orthographic;
    m_Camera->orthographicSize = main->orthographicSize;
    m_Camera->fieldOfView = main->fieldOfView;
}

float ChoiceFXController::BackgroundDistance()
{
    // Measured along z alone: a background at z 5 seen from z -10 gives 15. Without a background
    // the distance is taken to z 0, but a main camera must exist.
    const Ref<Background> background = Background::instance();
    return std::abs((background ? background->transform().position().z : 0) - Camera::main()->transform().position().z);
}

// In the middle of the view.
Vec3 ChoiceFXController::GetSignFXPosition()
{
    return Camera::main()->ViewportToWorldPoint({0.5f, 0.5f, BackgroundDistance()});
}

// The caller keeps the instance between calls: an empty one is built here, a filled one is moved
// and shown again. Without an active controller nothing happens and an empty instance stays empty,
// so callers test it before use.
void ChoiceFXController::PlaceEffect(Ref<SceneObject>& instance, const Resources::Template& build, Vec3 position)
{
    if (!s_ActiveChoiceFX)
        return;
    s_ActiveChoiceFX->FollowMainCamera();
    const Camera& camera = *s_ActiveChoiceFX->m_Camera;
    if (!instance) {
        // A child of the effects camera, because FollowMainCamera looks there for a particle
        // system when it decides whether to enable the camera.
        instance = camera.object().CreateChild("ChoiceFX", false);
        instance->setLayer(LAYER);
        build(*instance);
    }

    // The height of the view at this depth becomes the scale. If the lower edge lies at y -5 and
    // the upper at y 5, the scale is 10 and one unit of the template fills the screen's height.
    // Zoom and distance may differ from the last call, so it is measured anew.
    const float distance = camera.WorldToViewportPoint(position).z;
    const float viewHeight =
        camera.ViewportToWorldPoint({0, 1, distance}).y - camera.ViewportToWorldPoint({0, 0, distance}).y;
    instance->transform().localScale = {viewHeight, viewHeight, 1};
    instance->transform().setPosition(position);
    // Last, so that the effect appears with its size and place already set.
    instance->SetActive(true);
}

void ChoiceFXController::Effect::Hide() const
{
    if (instance)
        instance->SetActive(false);
}

void ChoiceFXController::ShowAffinitySign(Effect& sign)
{
    const Ref<VignettingController> vignette = VignettingController::activeVignetting();
    // Needed for each sign, since the crucial pulse turns the same vignette black.
    vignette->SetColor(Color::WHITE);
    vignette->Show(m_VignettingTransitionDuration, m_VignettingTransitionDuration, 1, false, 0, 1, 1, {});
    sign.Show(GetSignFXPosition());
    Background::instance()->UpdateBlurStatus(true);
}

void ChoiceFXController::BeginAffinityChoice(Command&)
{
    ShowAffinitySign(m_AffinityChoiceFXSign);
}

void ChoiceFXController::EndAffinityChoice(Command&)
{
    // The blur stays on here; PlayResult lifts it after the outcome has been shown.
    VignettingController::activeVignetting()->Hide();
    m_AffinityChoiceFXSign.Hide();
}

void ChoiceFXController::BeginAffinityCheck(Command& line)
{
    // A missing check costs only the zoom; the sign and the dimming go ahead.
    if (const std::string character = TestedCharacter(line); character.empty())
        Log::Error("There is no Affinity Score Check in the Node(s) after an Affinity Check.");
    else
        CharacterManager::active()->ZoomOnCharacter(character, ZOOM_TIME);
    ShowAffinitySign(m_AffinityCheckFXSign);
    StartRoutine(ChangeBackgroundBrightness(1, DIMMED, DIM_TIME));
}

void ChoiceFXController::EndAffinityCheck(Command&)
{
    CharacterManager::active()->ResetCameraZoom(UNZOOM_TIME);
    VignettingController::activeVignetting()->Hide();
    m_AffinityCheckFXSign.Hide();
    // Mirrors the fade in BeginAffinityCheck, from 0.5 back to 1 in 0.4 seconds, so both have to
    // use the same constants.
    StartRoutine(ChangeBackgroundBrightness(DIMMED, 1, DIM_TIME));
}

Routine ChoiceFXController::ChangeBackgroundBrightness(float initial, float target, float duration)
{
    return Tweenf::Update(
        [](float grey) {
            Background::instance()->SetColor({grey, grey, grey, 1});
        },
        duration, initial, target);
}

void ChoiceFXController::SetBranchingChoiceFX(Ref<Node> node1, Ref<Node> node2, Ref<Dialogue> lastDialogue)
{
    // Without a line to start the sign the branches are not hooked either, so that no undo runs
    // without its start.
    if (!lastDialogue) {
        Log::Error("There was no Dialogue before a Crucial Choice.");
        return;
    }
    lastDialogue->onCommandStart += StartBranchingChoiceFX;
    // Both branches get the undo, because the choice that picks one has not been made yet. A
    // branch that is null or has no dialogue is logged and does not keep the other from being
    // hooked.
    for (const Ref<Node>& branch : {node1, node2}) {
        if (Dialogue* line = branch ? branch->FindCommand<Dialogue>() : nullptr)
            line->onCommandStart += UndoBranchingChoiceFX;
        else
            Log::Error("There was no Dialogue in the Node(s) after a Crucial Choice.");
    }
}

void ChoiceFXController::BeginCrucialChoice(Command& line)
{
    StartVignettingPulse();
    // An earlier sign may still be dying out. Its routine would later deactivate the instance that
    // is shown again here, so it is stopped first, and hiding the sign makes the Show below a new
    // activation.
    if (m_CrucialSignFade.isRunning()) {
        m_CrucialSignFade.Stop();
        m_CrucialChoiceFXSign.Hide();
    }
    m_CrucialChoiceFXSign.Show(GetSignFXPosition());

    // The cast throws for a command that is not a Dialogue, so this listener fits no other kind of
    // line.
    const auto& dialogue = dynamic_cast<const Dialogue&>(line);
    const Ref<InGameView> hud = InGameView::GetView();
    // There is no zoom for a line without a name, for the player's own line or during a phone
    // call. A missing view counts as no call.
    if (!dialogue.characterName().empty() && !dialogue.isPlayer() && !(hud && hud->IsPhoneCallOccuring()))
        CharacterManager::active()->ZoomOnCharacter(dialogue.characterName(), ZOOM_TIME);
    Background::instance()->UpdateBlurStatus(true);
}

void ChoiceFXController::EndCrucialChoice(Command&)
{
    StopVignettingPulse();
    CrucialChoiceAnimation();
    // The sign dies out beside the result that has just started. It has no instance if it was
    // never placed, and DisableFX cannot do without one.
    if (m_CrucialChoiceFXSign.instance)
        m_CrucialSignFade = StartRoutine(DisableFX(m_CrucialChoiceFXSign.instance));
    CharacterManager::active()->ResetCameraZoom(UNZOOM_TIME);
}

void ChoiceFXController::StartVignettingPulse()
{
    SoundManager::Instance().PlayHeartBeat();
    const Ref<VignettingController> vignette = VignettingController::activeVignetting();
    vignette->SetIntensity(m_VignettingMinMax.x);
    vignette->SetColor(Color::BLACK);
    vignette->Show(m_VignettingTransitionDuration, m_VignettingCrucialFadeOutDuration, m_VignettingMinMax.x, true,
                   m_VignettingMinMax.x, m_VignettingMinMax.y, m_VignettingPulsingDuration, m_VignettingCurve);
}

// Whatever energy is left: a decision that took the last of it must not leave the heartbeat going.
void ChoiceFXController::StopVignettingPulse()
{
    SoundManager::Instance().StopHeartBeat();
    VignettingController::activeVignetting()->Hide();
}

Routine ChoiceFXController::DisableFX(Ref<SceneObject> target)
{
    // The system must sit on the effect's root object, as its children are not searched. The
    // object stays active until the system has finished playing, so the particles are not cut off.
    const Ref<ParticleSystem> particles = target->GetComponent<ParticleSystem>();
    particles->Stop();
    co_await Until([particles] { return !particles->isPlaying(); });
    target->SetActive(false);
}

void ChoiceFXController::AffinityChoiceAnimation(std::string characterName, bool isPositive,
                                                 Ref<Dialogue> dialogueToResume, std::string messageOverride)
{
    Play({ChoiceType::AFFINITY_CHOICE, std::move(characterName), isPositive, dialogueToResume,
          std::move(messageOverride)});
}

void ChoiceFXController::AffinityCheckAnimation(std::string characterName, bool isPositive,
                                                Ref<Dialogue> dialogueToResume, std::string messageOverride)
{
    Play({ChoiceType::AFFINITY_CHECK, std::move(characterName), isPositive, dialogueToResume,
          std::move(messageOverride)});
}

void ChoiceFXController::CrucialChoiceAnimation()
{
    // The default outcome is a crucial choice with no character and no line to resume, so
    // PlayResult shows an effect but no text.
    Play({});
}

void ChoiceFXController::Play(Outcome outcome)
{
    // Without a controller there is no result to see, but the held line still has to be released.
    if (s_ActiveChoiceFX)
        s_ActiveChoiceFX->StartRoutine(s_ActiveChoiceFX->PlayResult(std::move(outcome)));
    else
        ResumeDialogue(outcome.dialogueToResume);
}

// Takes the outcome by value because the routine goes on after its caller has returned; a
// reference would dangle at the first wait.
Routine ChoiceFXController::PlayResult(Outcome outcome)
{
    const bool isCrucial = outcome.type == ChoiceType::CRUCIAL_CHOICE;
    Effect& effect = isCrucial ? m_CrucialChoiceFX : m_AffinityCheckChoiceFX;
    effect.Show(isCrucial ? GetSignFXPosition() : AffinityResultPosition(outcome.characterName));
    if (outcome.type == ChoiceType::AFFINITY_CHECK && outcome.isPositive)
        SoundManager::Instance().PlayAffinityCheckValidation();
    else if (!isCrucial)
        SoundManager::Instance().PlayAffinityChoiceValidation();

    co_await Seconds(RESULT_TIME);
    effect.Hide();
    if (!isCrucial)
        ShowFeedback(outcome);
    // All three kinds of decision reach this point, about one second after the result began.
    Background::instance()->UpdateBlurStatus(false);
}

void ChoiceFXController::ShowFeedback(const Outcome& outcome)
{
    // Each way out of this method leads to this action: it is called here if the character or the
    // box is missing, and otherwise left to the box. It holds its own reference to the line, since
    // the outcome may be gone by the time the box calls it.
    const Action resume = [line = outcome.dialogueToResume] { ResumeDialogue(line); };
    const auto character = AssetManager::Instance().GetCharacter(outcome.characterName);
    if (!character)
        Log::Error("There is no character \"{}\" to give feedback on.", outcome.characterName);
    const Ref<DecisionFeedbackText> box = DecisionFeedbackText::active();
    if (!character || !box)
        return resume();

    const bool isCheck = outcome.type == ChoiceType::AFFINITY_CHECK;
    // An override goes through the same Format call as the standard text, so it can use the
    // character's name too.
    const std::string format =
        outcome.messageOverride.empty() ? StandardFeedback(isCheck, outcome.isPositive) : outcome.messageOverride;
    std::string text = Format(format, SayDialog::NameOf(*character));
    if (outcome.isPositive)
        box->ShowPositive(std::move(text), isCheck, resume);
    else
        box->ShowNegative(std::move(text), resume);
}

void ChoiceFXController::ResumeDialogue(Ref<Dialogue> dialogue)
{
    // Affinity callers may have no line to resume, and a crucial outcome has none.
    if (dialogue)
        dialogue->Resume();
}

} // namespace Velmora
