#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

namespace Velmora {

class Camera;
class Command;
class Dialogue;
class Node;

// Stages the decisions that matter: a sign while the line before them is read, and the result afterwards.
class ChoiceFXController final : public Component {
public:
    enum class ChoiceType : int32_t { CRUCIAL_CHOICE, AFFINITY_CHOICE, AFFINITY_CHECK };

    // The effects have a camera of their own, so that they stay sharp over the blurred background.
    // The scene's other cameras leave this layer out.
    static constexpr int LAYER = 9;

    // Fills an object of the game scene.
    static void Build(SceneObject& root);

    // Listeners for a line, each of which removes itself when it has run:
    //     line.onCommandStart += ChoiceFXController::StartAffinityChoiceSign;
    // The first three belong on onCommandStart of the line before the decision.
    static const Callback<Command&> StartAffinityChoiceSign;
    static const Callback<Command&> StartAffinityCheckSign;
    static const Callback<Command&> StartBranchingChoiceFX;
    // These belong on the branch's first line: on its onCommandEnd, but the crucial one on its onCommandStart.
    static const Callback<Command&> UndoAffinityChoiceSign;
    static const Callback<Command&> UndoAffinityCheckSign;
    static const Callback<Command&> UndoBranchingChoiceFX;

    // Hooks the two crucial listeners.
    static void SetBranchingChoiceFX(Ref<Node> node1, Ref<Node> node2, Ref<Dialogue> lastDialogue);

    // The held line is released when the feedback text goes. An empty override means the standard text.
    static void AffinityChoiceAnimation(std::string characterName, bool isPositive, Ref<Dialogue> dialogueToResume,
                                        std::string messageOverride);
    static void AffinityCheckAnimation(std::string characterName, bool isPositive, Ref<Dialogue> dialogueToResume,
                                       std::string messageOverride);
    static void CrucialChoiceAnimation();

    // How far the background stands from the main camera.
    static float BackgroundDistance();

    // Puts an effect, made from its template the first time, at a world point and starts it.
    // Effects are authored in screen heights, and keep that size at any distance.
    static void PlaceEffect(Ref<SceneObject>& instance, const Resources::Template& build, Vec3 position);

private:
    struct Effect {
        Resources::Template build;
        Ref<SceneObject> instance;

        void Show(Vec3 position) { PlaceEffect(instance, build, position); }
        void Hide() const;
    };

    struct Outcome {
        ChoiceType type = ChoiceType::CRUCIAL_CHOICE;
        std::string characterName;
        bool isPositive = false;
        Ref<Dialogue> dialogueToResume;
        std::string messageOverride;
    };

    // A listener that unhooks itself from that event of the line, and then acts on the scene's controller.
    static Callback<Command&> Once(const Callback<Command&>* self, Event<Command&> Command::*event,
                                   void (ChoiceFXController::*action)(Command&));
    static void Play(Outcome outcome);
    static void ResumeDialogue(Ref<Dialogue> dialogue);
    static void ShowFeedback(const Outcome& outcome);
    static Routine ChangeBackgroundBrightness(float initial, float target, float duration);
    static Routine DisableFX(Ref<SceneObject> target);

    void OnCreate() override;
    void OnAfterUpdate() override { FollowMainCamera(); }

    void FollowMainCamera();
    static Vec3 GetSignFXPosition();
    void ShowAffinitySign(Effect& sign);
    void BeginAffinityChoice(Command& line);
    void EndAffinityChoice(Command& line);
    void BeginAffinityCheck(Command& line);
    void EndAffinityCheck(Command& line);
    void BeginCrucialChoice(Command& line);
    void EndCrucialChoice(Command& line);
    void StartVignettingPulse();
    static void StopVignettingPulse();
    Routine PlayResult(Outcome outcome);

    static inline Ref<ChoiceFXController> s_ActiveChoiceFX;

    AnimationCurve m_VignettingCurve;
    float m_VignettingTransitionDuration = 0.4f;
    float m_VignettingCrucialFadeOutDuration = 0.4f;
    float m_VignettingPulsingDuration = 1;
    Vec2 m_VignettingMinMax{0, 1};

    Ref<Camera> m_Camera;
    Effect m_AffinityCheckChoiceFX; // the result of both affinity decisions
    Effect m_AffinityChoiceFXSign;
    Effect m_AffinityCheckFXSign;
    Effect m_CrucialChoiceFX;
    Effect m_CrucialChoiceFXSign;
    RoutineHandle m_CrucialSignFade;
};

} // namespace Velmora
