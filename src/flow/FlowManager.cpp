/*
 * Runs the start-up as a chain of asynchronous steps: game database, localization, update check,
 * player, pending notices, then a save slot or the first episode. The requests get the next step
 * as their success action, and a failure goes to onNetworkError with an action that repeats the
 * failed step alone. StartGame enters at the top, RestartGame at the player's load. Both keep the
 * caller's callbacks in members, which ContinueLoading clears at the end. ReloadGame and GoHome
 * lead back: they unload the episode and open the home scene.
 */
#include "flow/FlowManager.h"

#include "content/AssetManager.h"
#include "content/DownloadManager.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Billing.h"
#include "engine/device/Preferences.h"
#include "flow/OutsidePages.h"
#include "flow/PopupView.h"
#include "flow/UpdateCheck.h"
#include "flow/records/SceneNames.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/quality/DeviceBucketDatabase.h"
#include "online/LifecycleManager.h"
#include "online/Notifications.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/SlotRescue.h"
#include "player/Stats.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/Background.h"
#include "store/FeaturingController.h"
#include "store/StoreModel.h"

#include <utility>

namespace Velmora {
namespace {

void ApplyQualityPreset()
{
    std::string bucketName;
    const QualitySettingInfo* preset = DeviceBucketDatabase::GetCurrentQualitySetting(bucketName, "High-end");
    // With no preset the flags below keep the values they had.
    if (!preset)
        return;
    preset->ApplyBuiltinVantorQualitySettings();
    // The preset says what to remove and the flags what to enable, hence the negations.
    Background::s_EnableBlurTransitions = !preset->removeBlurTransition;
    Background::s_EnableParticles = !preset->removeFX;
    AssetManager::s_UseSimplifiedBlurEffect = preset->simplifiedBlurEffect;
}

// What an earlier version of the game downloaded may not suit this one.
void RemoveOutdatedContent()
{
    constexpr const char* LAST_VERSION_KEY = "lpv";
    // Any difference counts, a step back to an older version too. The version is written after the
    // deletion, so a run that ends in between deletes again at the next start.
    if (Preferences::GetString(LAST_VERSION_KEY) != Application::version())
        DownloadManager::DeleteAllBundles();
    Preferences::SetString(LAST_VERSION_KEY, Application::version());
    Preferences::Save();
}

bool HasAcceptedPrivacyPolicy()
{
    const CloudSettings* settings = Player::Instance().cloudSettings();
    // Missing cloud settings count as not accepted, so the question is asked.
    return settings && settings->hasAcceptedPrivacyPolicy;
}

void OnPrivacyPolicyAsked()
{
    Device::OpenURL(OutsidePages::termsOfUse());
}

void OnPrivacyPolicyAccepted()
{
    // ShowPrivacyPopup turns autoClose off, so the pop-up has to be hidden here. Setting the flag
    // below is what ends the wait in ShowPrivacyPolicy.
    PopupView::GetView()->HidePopup();
    Player::Instance().cloudSettings()->hasAcceptedPrivacyPolicy = true;
    Player::Instance().PostCloudSettings();
}

} // namespace

void FlowManager::OnAwake()
{
    DownloadManager::GenerateInstance();
    Player::GenerateInstance();
    OnlineManager::GenerateInstance();

    ApplyQualityPreset();
    RemoveOutdatedContent();
    FeaturingController::Initialize();
    Stats::RequestAdIdAsync();
}

Routine FlowManager::Initialize()
{
    LifecycleManager::GenerateInstance();
    Notifications::CancelAllNotifications();
    LocalizationManager::Init();
    // Suspends the routine; isInitialized() stays false until the sound is ready.
    co_await Until([] { return SoundManager::Instance().initialized(); });
    Stats::setSessionCountChoice(0);
    m_IsInitialized = true;
}

void FlowManager::StartGame(UpdateFoundAction onUpdateFound, CloudSaveAction onCloudSaveDetected,
                            SlotFoundAction onSlotSaveFound)
{
    m_OnUpdateFound = std::move(onUpdateFound);
    m_OnCloudSaveDetected = std::move(onCloudSaveDetected);
    m_OnSlotSaveFound = std::move(onSlotSaveFound);
    m_StartedOnce = true;
    GetGameDB();
}

// Takes no update callback, as this path starts behind CheckForUpdate, which is the step that
// calls it.
void FlowManager::RestartGame(CloudSaveAction onCloudSaveDetected, SlotFoundAction onSlotSaveFound)
{
    m_OnCloudSaveDetected = std::move(onCloudSaveDetected);
    m_OnSlotSaveFound = std::move(onSlotSaveFound);
    LoadPlayer();
}

Action FlowManager::FailureOf(void (FlowManager::*step)())
{
    // The retry is bound to the step itself: when GetGameDB fails, the listeners get an action
    // that calls GetGameDB again, and the chain goes on from there.
    return Bind(this, [this, step] { onNetworkError(Bind(this, step)); });
}

void FlowManager::GetGameDB()
{
    m_State = LoadingState::GameDB;
    OnlineManager::Instance().GetGameDBFromServer(0, Application::version(), Bind(this, &FlowManager::GetLocalization),
                                                  FailureOf(&FlowManager::GetGameDB));
}

void FlowManager::GetLocalization()
{
    // Has to follow GetGameDB, since the request below takes its dlcPath from the game database.
    m_State = LoadingState::Localization;
    OnlineManager::Instance().GetLocalization(GameDBUtils::GetGameDB()->dlcPath,
                                              Bind(this, &FlowManager::CheckForUpdate),
                                              FailureOf(&FlowManager::GetLocalization));
}

void FlowManager::CheckForUpdate()
{
    m_State = LoadingState::UpdateCheck;
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
    switch (FindUpdate(Application::version(), gameDB->storeBuildNumber, gameDB->forceUpdate)) {
    // The empty action leaves no way on, so the chain ends here. For an optional update the player
    // is loaded once the receiver runs the action it was given.
    case UpdateKind::Mandatory: return m_OnUpdateFound(true, {});
    case UpdateKind::Optional: return m_OnUpdateFound(false, Bind(this, &FlowManager::LoadPlayer));
    case UpdateKind::None: return LoadPlayer();
    }
}

void FlowManager::LoadPlayer()
{
    // Load hands over its own retry action, which is passed on as it is instead of going through
    // FailureOf.
    Player::Instance().Load(Bind(this, &FlowManager::OnPlayerLoaded),
                            Bind(this, [this](Action retry) { onNetworkError(retry); }), m_OnCloudSaveDetected);
}

void FlowManager::OnPlayerLoaded()
{
    m_State = LoadingState::None;
    StoreModel::Instance().Initialize();
    Checkout::Instance().ClaimUnconsumed();
    // Counts loads of the player, not launches: a RestartGame adds one too.
    Stats::setSessionCount(Stats::sessionCount() + 1);
    if (HasAcceptedPrivacyPolicy())
        ContinueLoading();
    else
        StartRoutine(ShowPrivacyPolicy());
}

// The notice tells what was given back, and so waits until the server has answered the claims of the payments that
// it had lost, or for a while when it does not answer: they are given back later, untold.
Routine FlowManager::ShowAccountNotice()
{
    constexpr float LONGEST_WAIT = 10; // seconds of real time
    // Real time runs on even while the time scale is 0. A wait that begins at 42 s gives up at 52
    // s.
    const double until = Time::realtimeSinceStartup() + LONGEST_WAIT;
    co_await Until([until] { return !Player::Instance().isGivingBack() || Time::realtimeSinceStartup() >= until; });
    PopupView::GetView()->ShowAccountLostPopup(Bind(this, [this] {
        // Dismissed first, or ContinueLoading would find the notice again and show it once more.
        SlotRescue::DismissNotice();
        ContinueLoading();
    }));
}

Routine FlowManager::ShowPrivacyPolicy()
{
    PopupView::GetView()->ShowPrivacyPopup(&OnPrivacyPolicyAsked, &OnPrivacyPolicyAccepted);
    co_await Until(&HasAcceptedPrivacyPolicy);
    ContinueLoading();
}

// Shows pending notices one after the other: closing one clears its cause and calls this method
// again. With both an account notice and lost payments it runs three times, and the third run goes
// on to the game.
void FlowManager::ContinueLoading()
{
    if (SlotRescue::hasNotice()) {
        StartRoutine(ShowAccountNotice());
        return;
    }
    if (Billing::Get().hasLostPayments()) {
        return PopupView::GetView()->ShowPaymentsLostPopup(Bind(this, [this] {
            Billing::Get().ForgetLostPayments();
            ContinueLoading();
        }));
    }
    m_OnUpdateFound = nullptr;
    m_OnCloudSaveDetected = nullptr;
    // Emptied before the call, so that a callback which a RestartGame stores during it is not
    // wiped afterwards.
    const SlotFoundAction onSlotSaveFound = std::exchange(m_OnSlotSaveFound, nullptr);
    if (const SaveSlotType* slot = Player::Instance().currentSaveSlot())
        onSlotSaveFound(slot);
    else
        LoadFirstEpisode();
}

void FlowManager::LoadFirstEpisode()
{
    SoundManager::Instance().LoadFirstSessionSoundbanks();
    SoundManager::Instance().PlayMusicChill();
    LoadEpisode(GameDBUtils::GetGameDB()->episodes.at(0));
}

void FlowManager::ReloadGame()
{
    Stats::setSessionCountChoice(0);
    UnloadCurrentEpisode();
    Player::Instance().UnloadPlayer();
    OpenHomeScene();
}

void FlowManager::GoHome()
{
    UnloadCurrentEpisode();
    // The player stays loaded here, unlike in ReloadGame, and takes up the save slot again before
    // the home scene opens.
    Player::Instance().LoadSaveSlot();
    OpenHomeScene();
}

void FlowManager::OpenHomeScene()
{
    // An open pop-up sets the time scale to 0, which would otherwise carry over into the home
    // scene.
    Time::setTimeScale(1);
    SoundManager::Instance().StopAllAmbients();
    SoundManager::Instance().StopAllMusics();
    SoundManager::Instance().SetMusicSourdine(false);
    SceneManager::Load(SceneNames::HOME);
}

} // namespace Velmora
