#include "server/GameService.h"

#include "engine/core/Strings.h"
#include "online/records/CallResult.h"
#include "online/records/GameDBCallResult.h"
#include "server/Account.h"
#include "server/Catalogue.h"
#include "server/Claim.h"
#include "server/Economy.h"
#include "server/Identities.h"
#include "server/Refusal.h"
#include "server/Request.h"

namespace Velmora::Server {

namespace {

constexpr const char* NO_SUCH_SLOT = "There is no such slot.";

template <class T>
T Read(const std::string& json)
{
    auto record = FromJson<T>(json);
    if (!record)
        throw Refusal("The request cannot be read.");
    return std::move(*record);
}

std::string SaveWithSlots(const Account& account)
{
    return ToJson(SaveCallResult{.success = true, .save = account.save, .saveSlots = account.ReadSlots()});
}

bool CostsEnergy(const PostProgressionData& post, const SaveSlotType& held, const GameDB& rules)
{
    const bool isRepeated = !held.isEmpty() && !held.startNextEpisode && held.Equals(post.saveSlot);
    const bool isFree = rules.sceneChangeFree && post.commandType == "SceneChange";
    return post.decrease && !isRepeated && !isFree;
}

} // namespace

GameService::GameService(Database& database, Identities& identities, const Catalogue& catalogue)
    : m_Database(database), m_Identities(identities), m_Catalogue(catalogue)
{
    Account::CreateTables(database);
}

Account GameService::OpenAccount(const std::string& federatedId, const std::string& token)
{
    m_Identities.Authenticate(federatedId, token);
    return {m_Database, federatedId};
}

std::string GameService::GetServerTime(const Request& request)
{
    return ToJson(ServerTimeCallResult{.serverTime = request.now});
}

std::string GameService::GetGameDb(const Request& request)
{
    GameDBCallResult answer{.success = true, .gameDb = m_Catalogue.gameDb()};
    GameDB& gameDb = answer.gameDb;
    if (gameDb.dlcPath.empty())
        gameDb.dlcPath = request.contentUrl;
    for (auto* episodes : {&gameDb.episodes, &gameDb.sideEpisodes}) {
        for (EpisodeInfo& episode : *episodes)
            episode.thumbnailPath = request.Locate(episode.thumbnailPath);
    }
    return ToJson(answer);
}

std::string GameService::GetDeviceId(const Request& request)
{
    const auto deviceId = m_Identities.DeviceOfAccount(request.Parameter("federatedID"));
    if (!deviceId)
        throw Refusal("There is no such account.");
    return ToJson(UdidCallResult{.success = true, .deviceId = *deviceId});
}

std::string GameService::GetToken(const Request& request)
{
    const std::string deviceId = request.Parameter("deviceUID");
    const std::string federatedId = m_Identities.SignIn(deviceId, request.Parameter("cloudID"));
    const std::string token = m_Identities.IssueToken(federatedId, deviceId);
    return ToJson(CallResult{.success = true, .federatedID = federatedId, .token = token});
}

std::string GameService::GetSave(const Request& request)
{
    return SaveWithSlots(OpenAccount(request.Parameter("federatedID"), request.Parameter("signature")));
}

std::string GameService::PostSave(const Request& request)
{
    const auto post = Read<PostSaveData>(request.body);
    Account account = OpenAccount(post.federatedID, post.signature);
    Require(IsSaveSlotNumber(post.save.currentSlotSave), NO_SUCH_SLOT);
    const GameDB& rules = m_Catalogue.gameDb();

    if (post.additionalLog != SaveChange::FIRST_SAVE)
        account.RequireSave();
    else if (account.save.isEmpty())
        Economy::StartAccount(account.save, rules, request.now, m_Catalogue.refillPeriod());
    else
        return ToJson(SaveCallResult{.success = true, .save = account.save});

    Economy::TakeDeviceChanges(account.save, post.save, rules);
    Economy::RefillIfDue(account.save, rules, request.now, m_Catalogue.refillPeriod());
    account.StoreSave(request.now);
    return ToJson(SaveCallResult{.success = true, .save = account.save});
}

std::string GameService::DeleteSlot(const Request& request)
{
    Account account = OpenAccount(request.Parameter("federatedID"), request.Parameter("signature"));
    account.RequireSave();
    const uint32_t number = Strings::Parse<uint32_t>(request.Parameter("slotId")).value_or(0);
    Require(IsSaveSlotNumber(number), NO_SUCH_SLOT);

    account.StoreSlot(number, {});
    return SaveWithSlots(account);
}

std::string GameService::PostProgression(const Request& request)
{
    const auto post = Read<PostProgressionData>(request.body);
    Account account = OpenAccount(post.federatedID, post.signature);
    account.RequireSave();
    Require(IsSaveSlotNumber(post.slotId), NO_SUCH_SLOT);
    Require(!post.saveSlot.isEmpty(), "The request carries no slot.");

    const GameDB& rules = m_Catalogue.gameDb();
    if (CostsEnergy(post, account.ReadSlot(post.slotId), rules)) {
        if (!Economy::SpendEnergy(account.save, rules.decisionCost))
            return ToJson(ProgressionCallResult{.success = true, .outOfEnergy = true, .save = account.save});
        account.StoreSave(request.now);
    }
    account.StoreSlot(post.slotId, post.saveSlot);
    return ToJson(ProgressionCallResult{.success = true, .save = account.save, .saveSlot = post.saveSlot});
}

std::string GameService::PostCloud(const Request& request)
{
    const auto post = Read<PostOverrideCloudData>(request.body);
    Account account = OpenAccount(post.federatedID, post.signature);
    const auto ownAccountId = m_Identities.AccountOfDevice(post.deviceID);
    if (!ownAccountId)
        throw Refusal("There is no such device.");

    // A device that has only ever played signed in has no save of its own, and an empty one must not wipe the account.
    const Account ownAccount(m_Database, *ownAccountId);
    if (!ownAccount.save.isEmpty())
        account.CopyFrom(ownAccount);
    return SaveWithSlots(account);
}

std::string GameService::PostClaim(const Request& request)
{
    const auto post = Read<PostClaimEnergyData>(request.body);
    Account account = OpenAccount(post.federatedID, post.signature);
    account.RequireSave();
    const auto type = ParseEnum<ClaimType>(post.type);
    if (!type)
        throw Refusal("There is no such type of claim.");
    const auto extra =
        post.extraData.empty() ? PostClaimEnergyExtraData() : Read<PostClaimEnergyExtraData>(post.extraData);

    Claim(account, m_Catalogue, request.now).Grant(*type, post.id, extra);
    account.StoreSave(request.now);
    return ToJson(ClaimCallResult{.success = true, .save = account.save, .transactionId = extra.transactionId});
}

} // namespace Velmora::Server
