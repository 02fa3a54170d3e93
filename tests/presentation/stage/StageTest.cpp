/*
 * Plays the stage and the in-game view with made-up touches and measured stretches of time, then
 * checks the camera, the blur, the texts and the pixels that result. The fixture's constructor
 * installs the game, loads the scene and waits for its background, so a test body starts with
 * everything in place. The tests then act through the static accessors, which look their objects
 * up anew on each call. Time passes only through the Run calls and Swipe, so a check straight
 * after a call sees what that call did at once, and one after a run sees what a transition made of
 * it.
 */
#include "app/Game.h"
#include "content/AssetManager.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/gfx/BlurEffect.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "flow/FlowManager.h"
#include "flow/records/SceneNames.h"
#include "flow/screens/hud/InGameView.h"
#include "framework/animation/CustomButton.h"
#include "framework/localization/LocalizationManager.h"
#include "presentation/dialogue/DialogInput.h"
#include "presentation/effects/StaticRendering.h"
#include "presentation/effects/WakeUpEye.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/CameraController.h"
#include "tests/support/DrawingTest.h"

namespace Velmora {
namespace {

// The real game scene, showing the quay.
class StageTest : public DrawingTest {
protected:
    // The model name is set before the game is installed and the scene loaded, as the low-end
    // tests expect a different setup from the name alone.
    explicit StageTest(const char* deviceModel = "Some Phone")
    {
        m_Device->modelName = deviceModel;
        Game::Install();
        FlowManager::Instance();
        LocalizationManager::Init();
        SceneManager::Load(SceneNames::GAME);
        AssetManager::Instance().LoadBackground("quay", false);
        // Loading goes on over several frames, and the instance is tested first because the second
        // half of the condition says nothing about whether the scene has a background yet.
        EXPECT_TRUE(RunUntil([] { return Background::instance() && !AssetManager::Instance().isLoadingBackground(); }));
        background().LoadBackgroundRenderTexture();
        background().Show();
        RunFrames();
    }

    static Background& background() { return *Background::instance(); }
    static CameraController& camera() { return *Camera::main()->GetComponent<CameraController>(); }
    static InGameView& hud() { return *InGameView::GetView(); }
    static SceneObject& part(const char* name) { return *Ref(hud().object().FindChild(name)); }
    static float cameraX() { return camera().transform().position().x; }
    static bool isFrozen() { return camera().GetComponent<StaticRendering>()->IsStatic(); }
    static bool isLiveBlurOn() { return camera().GetComponent<BlurEffect>()->enabled(); }
    static bool hasParticles() { return background().object().GetComponentInChildren<ParticleSystem>() != nullptr; }

    // Sends one touch event a frame, frames + 2 in all: the start, the moves, and an end that the
    // min keeps at the last moved position. From x = 400 with -20 and 5, the finger goes 400, 380,
    // and so on to 300, then lifts at 300. With 0 frames it starts and ends on one spot, which is
    // a plain tap.
    void Swipe(Vec2 from, float pixelsAFrame, int frames)
    {
        for (int frame = 0; frame <= frames + 1; ++frame) {
            const TouchPhase phase = frame == 0        ? TouchPhase::Began
                                     : frame <= frames ? TouchPhase::Moved
                                                       : TouchPhase::Ended;
            Input::PushTouch(0, phase, from + Vec2(pixelsAFrame * static_cast<float>(std::min(frame, frames)), 0));
            RunFrames();
        }
    }
};

// Counts the taps that read the story on.
struct LineReader final : Component, IDialogInputListener {
    void OnNextLineEvent() override { ++lines; }
    int lines = 0;
};

// The name has to go through the base constructor, which loads the scene; set in this body, it
// would come too late.
struct LowEndStageTest : StageTest {
    LowEndStageTest() : StageTest("Wren Mini") {}
};

TEST_F(StageTest, TheNewestBlurRequestDecides)
{
    EXPECT_TRUE(hasParticles());
    background().Blur(1, true);
    RunSeconds(0.3f);
    EXPECT_TRUE(isLiveBlurOn() && !hasParticles());
    background().Unblur(0, false);
    // The first blur had 0.7 s left, so a second is long enough to catch it if it still went on
    // after the newer request.
    RunSeconds(1);
    EXPECT_FALSE(background().isBlurred() || isFrozen() || isLiveBlurOn());

    background().Unblur(0, true);
    EXPECT_TRUE(isFrozen());
    background().Unblur(1, false);
    RunSeconds(0.5f);
    background().Blur(0.2f, true);
    // The interrupted unblur had 0.5 s to go and the new blur takes 0.2 s, so both would be over
    // by now. A finished blur is a frozen picture, with the live effect off again.
    RunSeconds(1);
    EXPECT_TRUE(background().isBlurred() && isFrozen() && !isLiveBlurOn() && !hasParticles());
}

TEST_F(StageTest, AFlashWaitsRisesAndFalls)
{
    // The argument is a wait before the flash. The checks fall at 0.15 s, still within it, at 0.55
    // s, when the flash is 0.35 s old and bright, and at 1.05 s, when it is gone.
    background().Flash(0.2f);
    RunSeconds(0.15f);
    EXPECT_EQ(background().flash(), 0);
    RunSeconds(0.4f);
    EXPECT_GT(background().flash(), 0.8f);
    RunSeconds(0.5f);
    EXPECT_EQ(background().flash(), 0);
}

TEST_F(LowEndStageTest, HasNoParticlesAndNoBlurTransitions)
{
    EXPECT_FALSE(hasParticles());
    EXPECT_TRUE(AssetManager::s_UseSimplifiedBlurEffect);
    background().Blur(0.5f, false);
    EXPECT_FALSE(background().isBlurred());
    // No frame runs before the check, so the frozen picture must be there as soon as the call
    // returns.
    background().UpdateBlurStatus(true);
    EXPECT_TRUE(isFrozen() && !isLiveBlurOn());
}

TEST_F(StageTest, ASwipeGlidesAndSpringsBackFromTheEdge)
{
    // A pan of no duration puts the camera at its right end at once; that position is kept as the
    // place to which the swipe below must spring back.
    camera().PanToRight(0, TweenfType::Linear);
    const float rest = cameraX();
    camera().PanToX(0, 0, TweenfType::Linear);
    Swipe({400, 480}, -20, 5);
    EXPECT_EQ(cameraX(), 0) << "panning is off";

    camera().StartSwipePan();
    hud().ShowScrollTuto();
    RunFrames(2);
    // 15 pixels in all, too few to pan, even with panning now on.
    Swipe({400, 480}, -3, 5);
    EXPECT_EQ(cameraX(), 0) << "within the dead zone";
    // The finger starts on the hint itself, which must not keep the swipe from the camera. It goes
    // 200 pixels to the left, and the camera moves right.
    Swipe(RectTransform::Of(part("ScrollTuto")).screenRect().center(), -40, 5);
    EXPECT_GT(cameraX(), 3);
    RunSeconds(4);
    EXPECT_NEAR(cameraX(), rest, 0.01f);
}

TEST_F(StageTest, AFingerThatMovedTheBackgroundDoesNotAlsoReadOn)
{
    SceneObject& input = SceneObject::Create("Input");
    input.AddComponent<DialogInput>();
    LineReader& reader = input.AddComponent<LineReader>();
    camera().StartSwipePan();
    RunFrames();
    const float before = cameraX();

    Swipe({270, 480}, 7, 3); // 21 pixels in three frames
    EXPECT_NE(cameraX(), before) << "the flick pans";
    EXPECT_EQ(reader.lines, 0) << "and is no tap";

    // The count runs on from 0: one tap that stays put and one that wanders 9 pixels make 2.
    Swipe({270, 480}, 0, 3);
    Swipe({270, 480}, 3, 3);
    EXPECT_EQ(reader.lines, 2) << "a still finger, and one that stirs within the dead zone, are taps";
}

TEST_F(StageTest, AWiderWindowShowsNoEdgeOfThePictureEvenWhenFrozen)
{
    Screen::SetWindowSize(400, 960);
    // Puts the right edge of the narrow view exactly on the picture's right edge, so that any
    // widening would show what lies beyond unless the camera moves back.
    camera().PanToX(background().right() - background().viewHalfWidth(), 0, TweenfType::Linear);
    background().Blur(0, true);
    RunFrames();
    Screen::SetWindowSize(540, 960);
    RunFrames();
    EXPECT_NEAR(cameraX() + background().viewHalfWidth(), background().right(), 0.001f);

    // x = 530 lies in the strip that the 400 pixel window did not have. Blurring afresh takes a
    // new still at the new width, and the one frozen before the widening must look the same there.
    const Color32 frozen = ColorAt(530, 300);
    background().Unblur(0, false);
    background().Blur(0, true);
    EXPECT_THAT(frozen, IsColor(ColorAt(530, 300)));
}

TEST_F(StageTest, TheEyelidsCoverTheScreenAndGoOnceAwake)
{
    const Ref<WakeUpEye> eye = WakeUpEye::GetInstance();
    int closings = 0;
    eye->PlayClose([&] { ++closings; });
    RunSeconds(1.1f);
    EXPECT_EQ(closings, 1);
    // Three heights of the middle column, as a gap between the lids would show at only some of
    // them.
    for (const int y : {5, 480, 700})
        EXPECT_THAT(ColorAt(270, y), IsColor(Color::BLACK, 30));

    eye->PlayWakeUp();
    RunSeconds(3.5f);
    Shot("eyelids");
    EXPECT_TRUE(background().isBlurred());
    // 5.2 s after the start, both the lids and the blur have to be gone, though at 3.5 s the blur
    // was still on.
    RunSeconds(1.7f);
    EXPECT_FALSE(eye->object().activeSelf() || background().isBlurred());
}

TEST_F(StageTest, EyelidsOpenWithTheBackgroundUnlessTheGameResumes)
{
    const Ref<WakeUpEye> eye = WakeUpEye::GetInstance();
    // The lids take about a second either way: still there at 0.95 s, gone at 1.05 s. Only the
    // blur differs, and it stays when the game resumes.
    for (const bool resumeGame : {true, false}) {
        background().Blur(0, true);
        eye->PlayOpen(resumeGame);
        RunSeconds(0.95f);
        EXPECT_TRUE(eye->object().activeSelf()) << resumeGame;
        RunSeconds(0.1f);
        EXPECT_FALSE(eye->object().activeSelf()) << resumeGame;
        EXPECT_EQ(background().isBlurred(), resumeGame);
    }
    // The lids' object was switched off twice by now, and must still be found rather than
    // replaced.
    EXPECT_EQ(WakeUpEye::GetInstance(), eye);
}

TEST_F(StageTest, TheLocationCardCountsTheSceneAndFadesInGameTime)
{
    const auto card = [] { return part("LocationTitle").GetComponent<CanvasGroup>(); };
    hud().ShowLocation("The Quay", "Salt.", 42);
    EXPECT_EQ(part("SceneCounter").GetComponent<Text>()->text(), "42% of the episode");
    RunSeconds(1.2f);
    EXPECT_EQ(card()->alpha, 1);
    // A second showing starts the fade over: the card was fully opaque, and drops to almost
    // nothing before any frame runs.
    hud().ShowLocation("The Quay", "Salt.", 43);
    EXPECT_LT(card()->alpha, 0.1f);

    RunSeconds(1.2f);
    hud().HideLocation();
    // With game time stopped, a whole second of running must not move the fade-out; it ends only
    // once the scale is 1 again.
    Time::setTimeScale(0);
    RunSeconds(1);
    EXPECT_EQ(card()->alpha, 1);
    Time::setTimeScale(1);
    RunSeconds(1.05f);
    EXPECT_FALSE(part("LocationTitle").activeSelf());
}

TEST_F(StageTest, ACallResumedOnAnEmptyStageBlursAtOnceWithNoButton)
{
    AssetManager::Instance().LoadCharacter("Tomas", false);
    ASSERT_TRUE(RunUntil([] { return AssetManager::Instance().GetCharacter("Tomas") != nullptr; }));
    // Without a callback the call counts as already under way. The blur is checked before any
    // frame runs, so it cannot be a transition.
    hud().ShowPhone("Tomas");
    EXPECT_TRUE(hud().IsPhoneCallOccuring() && isFrozen());
    EXPECT_FALSE(part("CallButton").activeSelf());
}

TEST_F(StageTest, ACallRingsTwiceAndOnlyTheLatestIsAnswered)
{
    AssetManager::Instance().LoadCharacter("Tomas", false);
    ASSERT_TRUE(RunUntil([] { return AssetManager::Instance().GetCharacter("Tomas") != nullptr; }));
    // Each callback adds its own word, so the exact match below also rules out that the first one
    // ran, or that the second ran twice.
    std::string answered;
    hud().ShowPhone(
        "Tomas", [&] { answered += "first"; }, false);
    RunSeconds(7);
    EXPECT_EQ(m_Device->vibrations, 2);

    hud().HidePhone();
    RunSeconds(0.5f);
    hud().ShowPhone(
        "Tomas", [&] { answered += "second"; }, true);
    RunSeconds(1.2f);
    Shot("outgoing_call");
    Swipe(RectTransform::Of(part("CallButton")).screenRect().center(), 0, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(answered, "second");
    EXPECT_TRUE(hud().IsPhoneCallOccuring() && background().isBlurred());

    LocalizationManager::setCurrentLanguage("fr");
    // The call is not shown again after the switch, so its status has to follow the language by
    // itself.
    EXPECT_TRUE(RunUntil([] { return part("Status").GetComponent<Text>()->text() == "Appel en cours"; }, 1));
    hud().HidePhone();
    RunSeconds(1.7f);
    EXPECT_FALSE(hud().IsPhoneCallOccuring() || background().isBlurred());
}

// A name has 1 to 13 characters as a reader counts them, however they were typed; a longer one is told so under the
// fields, in the player's language.
TEST_F(StageTest, ANameHasOneToThirteenCharacters)
{
    const auto limitText = [] { return part("Limit").GetComponent<Text>()->text(); };
    hud().ShowPlayerName(true);
    RunFrames();
    const std::string limit = limitText();
    // Exactly 13 characters, so the first name stays valid and the last name alone decides each
    // case.
    hud().playerFirstName->setText("Thirteen char");
    for (const auto& [lastName, isValid, isTooLong] : {
             // Marks and joined emoji count with their base: seven accented letters and "Renata"
             // make 13, though they are 20 code points, and "Rosaura" makes 14. The family is one
             // character, 12 with its text. An empty name is refused but not called too long, and
             // the closing "X" shows that the warning goes away again.
             std::tuple{"", false, false},
             {"猫", true, false},
             {"Fourteen chars", false, true},
             {"Twelve chars😀", true, false},
             {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301Renata", true, false},
             {"\U0001F468\u200D\U0001F469\u200D\U0001F467 and family", true, false},
             {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301Rosaura", false, true},
             {"X", true, false},
         }) {
        hud().playerLastName->setText(lastName);
        EXPECT_EQ(hud().playerOKButton->interactable(), isValid) << lastName;
        EXPECT_EQ(limitText() != limit, isTooLong) << lastName << ": " << limitText();
    }
    // Leaves the warning up, so that the switch of language has to translate it and not just the
    // plain limit.
    hud().playerLastName->setText("Fourteen chars");
    LocalizationManager::setCurrentLanguage("fr");
    RunFrames();
    EXPECT_EQ(limitText(), "Trop long\u00A0: 13 caractères au plus");

    hud().ShowCatName(true);
    EXPECT_FALSE(hud().playerOKButton->interactable()) << "the cat has no name yet";
    EXPECT_EQ(limitText(), "13 caractères au plus");
}

TEST_F(StageTest, SharingHidesTheHoldHintOnlyMeanwhile)
{
    hud().ShowHoldDecisionTuto();
    hud().ToggleShareOverlay(true);
    Shot("share");
    EXPECT_FALSE(part("HoldDecisionTuto").activeSelf());
    hud().ToggleShareOverlay(false);
    EXPECT_TRUE(part("HoldDecisionTuto").activeSelf());

    // Once the hint is hidden on purpose, closing the overlay must not bring it back.
    hud().HideHoldDecisionTuto();
    hud().ToggleShareOverlay(true);
    hud().ToggleShareOverlay(false);
    EXPECT_FALSE(part("HoldDecisionTuto").activeSelf());
}

TEST_F(StageTest, ASouvenirDriftsWithoutShowingAnEdge)
{
    // 9 by 16 is the shape of a 540 by 960 screen, so a picture merely fitted to it would uncover
    // an edge as soon as it drifted.
    hud().ShowSouvenir(Sprite::Create(Texture::Create(Pixels(9, 16, {255, 0, 0, 255}))), 1);
    for (const float seconds : {0.02f, 1.1f}) {
        RunSeconds(seconds);
        EXPECT_THAT(ColorAt(0, 480), IsColor({255, 0, 0}));
        EXPECT_THAT(ColorAt(539, 0), IsColor({255, 0, 0}));
    }
    // The picture has moved more than 30 units to the left while the right edge, at x = 539, was
    // still red.
    EXPECT_LT(RectTransform::Of(*part("Souvenir").FindChild("Picture")).anchoredPosition.x, -30);
    hud().HideSouvenir();
    EXPECT_FALSE(part("Souvenir").activeSelf());
}

} // namespace
} // namespace Velmora
