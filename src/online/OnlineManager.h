#pragma once

#include "engine/core/Result.h"
#include "engine/device/Device.h"
#include "framework/Singleton.h"
#include "online/records/TimeoutSetting.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

class AssetBundle;
class Texture;
struct HttpRequest;
struct Message;
struct SaveGameDataType;
struct SaveSlotType;

enum class ContentType { JSON, URLENCODED };

// The game's only client of the web. A request has exactly one outcome: an answer, whatever its HTTP status; an error;
// or a time-out, which is an error unless there is a callback for it. Nothing is retried here, but a request whose
// session token the server refused: it goes out once more with a new one.
class OnlineManager : public Singleton<OnlineManager> {
public:
    using NetworkAwareDelegate = Action;
    using NetworkAwareDelegateString = Callback<const std::string&>;

    // Takes the url, then the answer or the error message.
    using TextCallback = Callback<const std::string&, const std::string&>;

    // Takes the url, the body that was sent, then the answer or the error message.
    using PostCallback = Callback<const std::string&, const std::string&, const std::string&>;

    using TextureCallback = Callback<std::shared_ptr<Texture>>;
    using BundleCallback = Callback<std::shared_ptr<AssetBundle>>;

    // While it has listeners, most requests report a time-out here and not to their error callback.
    Event<> onTimeout;
    Event<Reachability> onNetReachabilityChanged;

    std::string lastReferralCode;

    // The session (OnlineManager.cpp).

    bool isConnected() const;
    const std::string& federatedID() const { return m_federatedID; }
    const std::string& GetToken() const { return m_token; }
    bool IsInitilized() const { return m_initialized; }

    // The last time that the server gave, in milliseconds since 1970; 0 until it has given one.
    int64_t serverTime() const { return m_serverTime; }
    void setServerTime(int64_t time) { m_serverTime = time; }

    // The device clock's lead over the server at the last fetch.
    int64_t diffServerTime() const { return m_lastServerTimeFetch.value_or(0) - m_serverTime; }

    // The time in an answer of GetServerTime, when it holds a usable one.
    static std::optional<int64_t> ReadServerTime(const std::string& answer);

    // Asks for a new token after the wait, unless a later call or another account has come since.
    Routine CheckToken(float waitTime);

    // Pop-ups (OnlinePopups.cpp).

    // True when online. Otherwise shows the disconnection pop-up, whose Retry calls onRetry.
    bool CheckNetworkAndShowPopup(Action onRetry = {}, bool repromptIfDisconnected = false);
    void ShowServerGenericErrorPopup(Action onRetry = {});
    // After a failed request: whichever of the two tells the reason.
    void ShowFailurePopup(const Action& onRetry);

    // Request routines, which the caller starts on this manager (OnlineRequests.cpp).

    // In seconds of real time.
    static float GetTimeoutValue(TimeoutSetting setting);
    static Result<std::string> UncompressGZip(std::string_view bytes);

    // An empty answer is an error.
    Routine GET(std::string url, TextCallback onSuccess, TextCallback onError, Action onTimedOut,
                TimeoutSetting timeout);
    Routine GET(std::string url, TextCallback answerAction, Action onSuccess, Action onError, Action onTimedOut,
                TimeoutSetting timeout);
    Routine POST(std::string url, std::string post, ContentType type, PostCallback onSuccess, PostCallback onError,
                 Action onTimedOut, TimeoutSetting timeout);
    Routine DELETE(std::string url, TextCallback onSuccess, TextCallback onError, Action onTimedOut,
                   TimeoutSetting timeout);
    Routine DELETE(std::string url, TextCallback answerAction, Action onSuccess, Action onError, Action onTimedOut,
                   TimeoutSetting timeout);

    // Files, which may take as long as their bytes keep coming (OnlineDownloads.cpp).

    Routine GetTexture(std::string url, TextureCallback onDownloaded, NetworkAwareDelegateString onError);
    void DownloadTexture(std::string url, TextureCallback onDownloaded, NetworkAwareDelegateString onError);
    Routine GetAssetBundle(std::string url, BundleCallback onDownloaded, NetworkAwareDelegateString onError);
    void DownloadAssetBundle(std::string url, BundleCallback onDownloaded, NetworkAwareDelegateString onError);

    // Tells the messaging service this device's push token (OnlinePush.cpp).

    Routine RegisterForNotifications(std::string UDID, std::string version, std::string lang, std::string timeZone,
                                     TextCallback onSuccess, TextCallback onError);
    void GetPushNotificationRegistration(std::string UDID, std::string version, std::string lang, std::string timeZone,
                                         TextCallback onSuccess, TextCallback onError);

    // The game server's endpoints, which start their own routines (OnlineProtocol.cpp).

    void GetServerTime(TextCallback onSuccess, TextCallback onError);

    // Succeeds with an empty id when the server knows none.
    void GetUDIDFromServer(const std::string& federatedID, NetworkAwareDelegateString onSuccess, Action onError);
    void GetTokenFromServer(const std::string& UDID, const std::string& cloudID, Action onSuccess, Action onError);

    // After a success a game database is held.
    void GetGameDBFromServer(int32_t version, const std::string& versionNumber, Action onSuccess, Action onError);
    void GameDBAction(const std::string& url, const std::string& answer);

    // Fetches the texts of the side episodes and adds them to the loaded ones.
    void GetLocalization(const std::string& basePath, Action onSuccess, Action onError);

    void GetSaveFromServer(TextCallback onSuccess, TextCallback onError, bool ignoreSaveSlots);
    // The slot is deleted as the device holds it, at that revision.
    void DeleteSaveFromServer(uint32_t slot, int64_t revision, TextCallback onSuccess, TextCallback onError);

    // Both stamp save with the current time.
    void PostSaveToServer(SaveGameDataType& save, const std::string& type, PostCallback onSuccess,
                          PostCallback onError);
    void PostSaveToServer(SaveGameDataType& save, const SaveSlotType& saveSlot, const std::string& type,
                          PostCallback onSuccess, PostCallback onError);

    void PostProgressionToServer(uint32_t slot, const SaveSlotType& saveSlot, bool decreaseEnergy,
                                 const std::string& commandType, PostCallback onSuccess, PostCallback onError,
                                 TimeoutSetting timeout);
    void PostOverrideCloudSave(const std::string& UDID, const std::string& federatedID, PostCallback onSuccess,
                               PostCallback onError);
    void PostClaimEnergyToServer(const std::string& id, const std::string& extraData, const std::string& type,
                                 PostCallback onSuccess, PostCallback onError, Action onTimeoutOverride = {});

    void GetReferralCodeFromServer(Action onSuccess, Action onError);
    void ReferralRetrieveAction(const std::string& url, const std::string& answer);
    void GetDLCInfoFromHalcyra(const std::string& gameVersion, TextCallback onSuccess, TextCallback onError);
    void PostSaveAction(const std::string& url, const std::string& post, const std::string& answer);
    void ClaimRewardAction(const std::string& url, const std::string& post, const std::string& answer);

    // The player-messaging service (OnlineInbox.cpp). A request succeeds with any answer, a refusal too.

    using Messages = std::vector<std::shared_ptr<Message>>;

    // In days.
    static constexpr int EXPIRATION_DELTA_UNREAD_MESSAGE = 15;
    static constexpr int EXPIRATION_DELTA_READ_MESSAGE = 7;

    // Replaces the inbox. Expired gifts are claimed, and other expired messages deleted.
    void GetInboxFromServer(Action onInboxSuccess = {}, Action onInboxError = {});
    void GetMessageFromServer(const std::string& messageID, Action onMessageSuccess, Action onMessageError);
    void DeleteMessage(const std::string& id, Action onDeleteMessageSuccess = {}, Action onDeleteMessageError = {});
    void InboxAction(const std::string& url, const std::string& answer);
    void MessageAction(const std::string& url, const std::string& answer);
    void DeleteMessageAction(const std::string& id, const std::string& answer);

    // The newest first, expired ones included. Null, with a warning, before the first answer.
    const Messages* GetMessages() const;
    // An empty message when there is no such one.
    std::shared_ptr<Message> GetMessage(const std::string& id) const;
    // One that the inbox screen lists: an expired message cannot be read any more.
    bool hasUnreadMessage() const;

protected:
    void OnAwake() override;
    void OnUpdate() override;

private:
    Routine WatchReachability();
    void OnServerTimeAnswer(const std::string& url, const std::string& answer);
    void EndServerTimeFetch();
    void OpenSession(std::string federatedID, std::string token);
    // For an answer that refuses the session token: asks for a new one, once for each refused token.
    void RenewSession(const std::string& refusedToken);
    Routine Send(HttpRequest http, TextCallback onSuccess, TextCallback onError, Action onTimedOut,
                 TimeoutSetting timeout);

    // The listeners of onTimeout at this moment; empty when there are none.
    Action SharedTimeout() const;
    void PostJson(std::string url, std::string json, PostCallback onSuccess, PostCallback onError,
                  TimeoutSetting timeout = TimeoutSetting::DEFAULT, Action onTimeoutOverride = {});

    std::string m_federatedID;
    std::string m_token;
    bool m_initialized = false;
    uint32_t m_LatestTokenCheck = 0;
    std::string m_RenewedToken; // The refused token for which a new one has been asked.

    int64_t m_serverTime = 0;
    std::optional<int64_t> m_lastServerTimeFetch; // By the device's clock.
    bool m_serverTimeFetching = false;

    std::optional<Messages> m_inboxMessages;
};

} // namespace Velmora
