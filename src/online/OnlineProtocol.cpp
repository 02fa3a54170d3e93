/*
 * Builds the requests to the game server and takes in what it answers. The calls get their address
 * from OnlineUtils and start a GET, POST or DELETE routine on this manager; JSON bodies go through
 * PostJson. GetTokenFromServer comes first in a session, since it fills the m_federatedID and
 * m_token that the save, progression, claim and referral calls send. Answers that change the
 * game's state are read by the Action methods, which leave the held data alone when the answer is
 * unusable.
 */
#include "online/OnlineManager.h"

#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "framework/localization/LocalizationManager.h"
#include "online/OnlineUtils.h"
#include "online/records/CallResult.h"
#include "online/records/GameDBCallResult.h"
#include "online/records/PostData.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/SaveUtils.h"

namespace Velmora {

namespace {

using enum TimeoutSetting;

// Fills the fields that the signed bodies share, so Post must have all three. The signature is the
// session token itself, as held at the time of the call.
template <class Post>
Post SignedPost(const OnlineManager& session)
{
    Post post;
    post.federatedID = session.federatedID();
    post.signature = session.GetToken();
    post.buildNumber = Application::version();
    return post;
}

template <class Post>
Post SavePost(const OnlineManager& session, SaveGameDataType& save, const std::string& type)
{
    // The caller's save is stamped, not only the copy in the body, and this must come before the
    // copy or the server would get the old time.
    save.timestamp = Time::UnixMilliseconds();
    auto post = SignedPost<Post>(session);
    post.save = save;
    post.additionalLog = type;
    return post;
}

} // namespace

// A time-out callback given by the caller replaces the shared listeners for this request. Without
// either, the time-out ends in onError.
void OnlineManager::PostJson(std::string url, std::string json, PostCallback onSuccess, PostCallback onError,
                             TimeoutSetting timeout, Action onTimeoutOverride)
{
    StartRoutine(POST(std::move(url), std::move(json), ContentType::JSON, onSuccess, onError,
                      onTimeoutOverride ? onTimeoutOverride : SharedTimeout(), timeout));
}

void OnlineManager::GetServerTime(TextCallback onSuccess, TextCallback onError)
{
    // With no time-out callback, a time-out reaches onError. OnUpdate relies on this: if neither
    // callback ran, m_serverTimeFetching would stay set and the time would never be fetched again.
    StartRoutine(GET(OnlineUtils::GetServerTimeURL(), onSuccess, onError, nullptr, DEFAULT));
}

void OnlineManager::GetUDIDFromServer(const std::string& federatedID, NetworkAwareDelegateString onSuccess,
                                      Action onError)
{
    // A readable answer without success means that no id is known and still goes to onSuccess, as
    // an empty string. Only an unreadable one is an error, so a caller can tell "none" from "not
    // known yet".
    const auto onAnswer = [=](const std::string&, const std::string& answer) {
        if (const auto result = FromJson<UdidCallResult>(answer))
            onSuccess(result->success ? result->deviceId : "");
        else
            onError();
    };
    StartRoutine(GET(OnlineUtils::GetUniqueIdURL(federatedID), onAnswer, onError, nullptr, DEFAULT));
}

void OnlineManager::GetTokenFromServer(const std::string& UDID, const std::string& cloudID, Action onSuccess,
                                       Action onError)
{
    const auto onAnswer = [=, this](const std::string&, const std::string& answer) {
        const auto result = FromJson<CallResult>(answer);
        if (!result || !result->success)
            return onError();
        // The session is opened before onSuccess, so the callback already finds the new id and
        // token. A refused or unreadable answer returns above and leaves the old session
        // untouched.
        OpenSession(result->federatedID, result->token);
        onSuccess();
    };
    StartRoutine(GET(OnlineUtils::GetIDServerURL(UDID, cloudID), Bind(this, onAnswer), onError, nullptr, DEFAULT));
}

void OnlineManager::GetGameDBFromServer(int32_t version, const std::string& versionNumber, Action onSuccess,
                                        Action onError)
{
    // Success is judged by the database file and not by the answer: a useless answer still
    // succeeds when an earlier database is held, and fails when there is none.
    const Action onAnswered = [=] { GameDBUtils::HasGameDBFile() ? onSuccess() : onError(); };
    StartRoutine(GET(OnlineUtils::GetGameDBURL(version, versionNumber, PostData::PLATFORM),
                     Bind(this, &OnlineManager::GameDBAction), onAnswered, onError, SharedTimeout(), DEFAULT));
}

void OnlineManager::GameDBAction(const std::string&, const std::string& answer)
{
    auto result = FromJson<GameDBCallResult>(answer);
    // A record without a build number is not written, so it cannot replace a good database.
    if (result && !result->gameDb.storeBuildNumber.empty())
        GameDBUtils::WriteDB(std::move(result->gameDb));
}

void OnlineManager::GetLocalization(const std::string& basePath, Action onSuccess, Action onError)
{
    // The answer is the table's text, which is passed on as it came.
    const auto addTexts = [](const std::string&, const std::string& table) {
        LocalizationManager::LoadAdditionalLocalizationString(table);
    };
    StartRoutine(GET(OnlineUtils::JoinURL(basePath, "side_episodes_meta.csv"), addTexts, onSuccess, onError,
                     SharedTimeout(), DEFAULT));
}

void OnlineManager::GetSaveFromServer(TextCallback onSuccess, TextCallback onError, bool ignoreSaveSlots)
{
    const std::string url = OnlineUtils::GetSaveServerURL(m_federatedID, m_token, ignoreSaveSlots);
    // Without an account no request is sent, and onError runs before this method returns. The
    // address is built first because onError takes it.
    if (m_federatedID.empty()) {
        constexpr const char* MESSAGE = "You must get a token from server before trying to get the save";
        Log::Warning(MESSAGE);
        return onError(url, MESSAGE);
    }
    StartRoutine(GET(url, onSuccess, onError, SharedTimeout(), DEFAULT));
}

void OnlineManager::DeleteSaveFromServer(uint32_t slot, int64_t revision, TextCallback onSuccess, TextCallback onError)
{
    StartRoutine(DELETE(OnlineUtils::GetDeleteSaveServerURL(m_federatedID, m_token, slot, revision), onSuccess, onError,
                        SharedTimeout(), DEFAULT));
}

void OnlineManager::PostSaveToServer(SaveGameDataType& save, const std::string& type, PostCallback onSuccess,
                                     PostCallback onError)
{
    PostJson(OnlineUtils::PostSaveServerURL(), ToJson(SavePost<PostSaveData>(*this, save, type)), onSuccess, onError);
}

void OnlineManager::PostSaveToServer(SaveGameDataType& save, const SaveSlotType& saveSlot, const std::string& type,
                                     PostCallback onSuccess, PostCallback onError)
{
    auto post = SavePost<PostSaveAndSaveSlotData>(*this, save, type);
    // Goes to the same address as the overload without a slot; only the body differs.
    post.saveSlot = saveSlot;
    PostJson(OnlineUtils::PostSaveServerURL(), ToJson(post), onSuccess, onError);
}

void OnlineManager::PostProgressionToServer(uint32_t slot, const SaveSlotType& saveSlot, bool decreaseEnergy,
                                            const std::string& commandType, PostCallback onSuccess,
                                            PostCallback onError, TimeoutSetting timeout)
{
    auto post = SignedPost<PostProgressionData>(*this);
    post.saveSlot = saveSlot;
    post.decrease = decreaseEnergy;
    post.slotId = slot;
    // The device id is sent only when the player is connected to the game center; otherwise the
    // field keeps its default.
    if (Player& player = Player::Instance(); player.IsConnectedToGameCenter())
        post.deviceUID = player.GetDeviceUDID();
    post.commandType = commandType;
    PostJson(OnlineUtils::PostProgressionServerURL(), ToJson(post), onSuccess, onError, timeout);
}

// Sends the id it is given, which need not be the session's, along with the session's own token.
// In the format string a doubled brace yields a single one, and ToJson adds the quotes and
// escapes: the UDID ab gives {"deviceID": "ab", and so on.
void OnlineManager::PostOverrideCloudSave(const std::string& UDID, const std::string& federatedID,
                                          PostCallback onSuccess, PostCallback onError)
{
    // The protocol fixes the blanks of this one body.
    std::string json = fmt::format(R"({{"deviceID": {}, "federatedID": {}, "signature": {}}})", ToJson(UDID),
                                   ToJson(federatedID), ToJson(m_token));
    PostJson(OnlineUtils::PostOverrideCloudURL(), std::move(json), onSuccess, onError);
}

void OnlineManager::PostClaimEnergyToServer(const std::string& id, const std::string& extraData,
                                            const std::string& type, PostCallback onSuccess, PostCallback onError,
                                            Action onTimeoutOverride)
{
    auto post = SignedPost<PostClaimEnergyData>(*this);
    post.id = id;
    post.type = type;
    post.extraData = extraData;
    // The default time-out is written out only to reach the last argument; an empty override makes
    // PostJson use the shared listeners.
    PostJson(OnlineUtils::PostClaimEnergyURL(), ToJson(post), onSuccess, onError, DEFAULT, onTimeoutOverride);
}

void OnlineManager::GetReferralCodeFromServer(Action onSuccess, Action onError)
{
    StartRoutine(GET(OnlineUtils::GetReferralURL(m_federatedID, m_token),
                     Bind(this, &OnlineManager::ReferralRetrieveAction), onSuccess, onError, SharedTimeout(), DEFAULT));
}

void OnlineManager::ReferralRetrieveAction(const std::string&, const std::string& answer)
{
    // On failure lastReferralCode keeps its earlier value, so that a code already fetched is not
    // lost.
    if (const auto result = FromJson<ReferralCallResult>(answer); result && result->success)
        lastReferralCode = result->code;
    else
        Log::Info("Referral retreive code error");
}

void OnlineManager::GetDLCInfoFromHalcyra(const std::string& gameVersion, TextCallback onSuccess, TextCallback onError)
{
    StartRoutine(GET(OnlineUtils::GetDLCURL(gameVersion), onSuccess, onError, SharedTimeout(), DEFAULT));
}

// Writes the slot back only when the server changed it. An unreadable answer, an empty save,
// season 0 or a slot without the server's mark leaves the device's data as it is.
void OnlineManager::PostSaveAction(const std::string&, const std::string&, const std::string& answer)
{
    auto result = FromJson<SaveCallResult>(answer);
    if (!result || result->save.isEmpty() || result->saveSlot.seasonNumber == 0 || !result->saveSlot.editedByServer)
        return;
    // The mark is cleared before writing, so the stored slot does not carry it into later posts.
    result->saveSlot.editedByServer = false;
    SaveUtils::WriteSaveSlot(result->saveSlot, Player::Instance().currentSlotNumber());
}

void OnlineManager::ClaimRewardAction(const std::string&, const std::string&, const std::string& answer)
{
    // The answer holds nothing that the game keeps.
    static_cast<void>(FromJson<ClaimRewardCallResult>(answer));
}

} // namespace Velmora
