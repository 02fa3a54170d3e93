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

#include <optional>

namespace Velmora::Server {

namespace {

constexpr const char* NO_SUCH_SLOT = "There is no such slot.";

// Bounds on what the device writes into an account, far above what the game writes, so that no save outgrows the
// limit on a request's body.
constexpr size_t MAX_SETTINGS_BYTES = 16 * 1024;
constexpr size_t MAX_DISPLAYED_PACKS = 1024;
constexpr size_t MAX_SLOT_BYTES = 64 * 1024;
constexpr const char* UNGIVEN_REVISION = "The slot's revision is not one that the server gave.";

template <class T>
T Read(const std::string& json)
{
    auto record = FromJson<T>(json);
    if (!record)
        throw Refusal("The request cannot be read.");
    return std::move(*record);
}

std::string SaveWithSlots(const Account& account, bool isStale = false)
{
    return ToJson(
        SaveCallResult{.success = true, .stale = isStale, .save = account.save, .saveSlots = account.ReadSlots()});
}

// A device sends back a revision that this server gave, and the server gives none above Account::MAX_REVISION.
bool IsGivenRevision(int64_t revision)
{
    return revision >= 0 && revision <= Account::MAX_REVISION;
}

// The slot already holds what was posted: a retry of a post that the server took, whose answer was lost.
bool IsHeldAlready(const PostProgressionData& post, const SaveSlotType& held)
{
    return !held.isEmpty() && held.startNextEpisode == post.saveSlot.startNextEpisode && held.Equals(post.saveSlot);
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

GameService::Work GameService::GetServerTime(const Request& request)
{
    return [now = request.now] { return ToJson(ServerTimeCallResult{.serverTime = now}); };
}

GameService::Work GameService::GetGameDb(const Request& request)
{
    return [this, request] {
        GameDBCallResult answer{.success = true, .gameDb = m_Catalogue.gameDb()};
        GameDB& gameDb = answer.gameDb;
        if (gameDb.dlcPath.empty())
            gameDb.dlcPath = request.contentUrl;
        for (auto* episodes : {&gameDb.episodes, &gameDb.sideEpisodes}) {
            for (EpisodeInfo& episode : *episodes)
                episode.thumbnailPath = request.Locate(episode.thumbnailPath);
        }
        return ToJson(answer);
    };
}

GameService::Work GameService::GetDeviceId(const Request& request)
{
    return [this, federatedId = request.Parameter("federatedID")] {
        const auto deviceId = m_Identities.DeviceOfAccount(federatedId);
        if (!deviceId)
            throw Refusal("There is no such account.");
        return ToJson(UdidCallResult{.success = true, .deviceId = *deviceId});
    };
}

GameService::Work GameService::GetToken(const Request& request)
{
    return [this, deviceId = request.Parameter("deviceUID"), cloudId = request.Parameter("cloudID")] {
        const std::string federatedId = m_Identities.SignIn(deviceId, cloudId);
        const std::string token = m_Identities.IssueToken(federatedId, deviceId);
        return ToJson(CallResult{.success = true, .federatedID = federatedId, .token = token});
    };
}

GameService::Work GameService::GetSave(const Request& request)
{
    return [this, federatedId = request.Parameter("federatedID"), token = request.Parameter("signature")] {
        return SaveWithSlots(OpenAccount(federatedId, token));
    };
}

GameService::Work GameService::PostSave(const Request& request)
{
    auto post = Read<PostSaveData>(request.body);
    Require(IsSaveSlotNumber(post.save.currentSlotSave), NO_SUCH_SLOT);
    Require(post.save.settings.size() <= MAX_SETTINGS_BYTES, "The settings are too long.");
    Require(post.save.displayedPacks.size() <= MAX_DISPLAYED_PACKS, "The save lists too many offers.");
    m_Catalogue.KeepKnownSouvenirs(post.save.unlockedSouvenirs);

    return [this, post = std::move(post), now = request.now] {
        Account account = OpenAccount(post.federatedID, post.signature);
        const GameDB& rules = m_Catalogue.gameDb();
        if (post.additionalLog != SaveChange::FIRST_SAVE)
            account.RequireSave();
        else if (account.save.isEmpty())
            Economy::StartAccount(account.save, rules, now, m_Catalogue.refillPeriod());
        else
            return ToJson(SaveCallResult{.success = true, .save = account.save});

        Economy::TakeDeviceChanges(account.save, post.save, rules);
        Economy::RefillIfDue(account.save, rules, now, m_Catalogue.refillPeriod());
        account.StoreSave(now);
        return ToJson(SaveCallResult{.success = true, .save = account.save});
    };
}

GameService::Work GameService::DeleteSlot(const Request& request)
{
    const uint32_t number = Strings::Parse<uint32_t>(request.Parameter("slotId")).value_or(0);
    // The revision of the slot that the device deletes. A device from before revisions sends none, and is not checked.
    std::optional<int64_t> sent;
    if (const std::string revision = request.Parameter("revision"); !revision.empty()) {
        sent = Strings::Parse<int64_t>(revision);
        Require(sent && IsGivenRevision(*sent), UNGIVEN_REVISION);
    }

    return
        [this, number, sent, federatedId = request.Parameter("federatedID"), token = request.Parameter("signature")] {
            Account account = OpenAccount(federatedId, token);
            account.RequireSave();
            Require(IsSaveSlotNumber(number), NO_SUCH_SLOT);

            // Another device played the slot on since this one had it, or it is deleted already, which is all that a
            // retry asks for.
            if (const SaveSlotType held = account.ReadSlot(number); sent && *sent < held.revision)
                return SaveWithSlots(account, !held.isEmpty());
            account.StoreSlot(number, {});
            return SaveWithSlots(account);
        };
}

GameService::Work GameService::PostProgression(const Request& request)
{
    auto post = Read<PostProgressionData>(request.body);
    Require(ToJson(post.saveSlot).size() <= MAX_SLOT_BYTES, "The slot is too large.");
    Require(IsGivenRevision(post.saveSlot.revision), UNGIVEN_REVISION);

    return [this, post = std::move(post), now = request.now] {
        Account account = OpenAccount(post.federatedID, post.signature);
        account.RequireSave();
        Require(IsSaveSlotNumber(post.slotId), NO_SUCH_SLOT);
        Require(!post.saveSlot.isEmpty(), "The request carries no slot.");
        // The game could not open it, and would stop there at every start.
        Require(m_Catalogue.HasMainEpisode(post.saveSlot.seasonNumber, post.saveSlot.episodeNumber),
                "The slot is at an episode that there is not.");

        // A slot sent from below the stored revision would undo what another device played since: the device is
        // given the slot as it is instead, and nothing is spent. A retry of a post that was taken is no such slot.
        const SaveSlotType held = account.ReadSlot(post.slotId);
        if (post.saveSlot.revision < held.revision) {
            const bool isStale = !IsHeldAlready(post, held);
            return ToJson(
                ProgressionCallResult{.success = true, .stale = isStale, .save = account.save, .saveSlot = held});
        }

        const GameDB& rules = m_Catalogue.gameDb();
        if (CostsEnergy(post, held, rules)) {
            if (!Economy::SpendEnergy(account.save, rules.decisionCost))
                return ToJson(ProgressionCallResult{.success = true, .outOfEnergy = true, .save = account.save});
            account.StoreSave(now);
        }
        const SaveSlotType stored = account.StoreSlot(post.slotId, post.saveSlot);
        return ToJson(ProgressionCallResult{.success = true, .save = account.save, .saveSlot = stored});
    };
}

GameService::Work GameService::PostCloud(const Request& request)
{
    return [this, post = Read<PostOverrideCloudData>(request.body)] {
        Account account = OpenAccount(post.federatedID, post.signature);
        // Otherwise whoever knows another's device id could take a copy of that player's account.
        Require(m_Identities.DeviceOfToken(post.signature) == post.deviceID,
                "The device is not the one that the session was given to.");
        const auto ownAccountId = m_Identities.AccountOfDevice(post.deviceID);
        if (!ownAccountId)
            throw Refusal("There is no such device.");

        // A device that has only ever played signed in has no save of its own, and an empty one must not wipe the
        // account.
        const Account ownAccount(m_Database, *ownAccountId);
        if (!ownAccount.save.isEmpty())
            account.CopyFrom(ownAccount);
        return SaveWithSlots(account);
    };
}

GameService::Work GameService::PostClaim(const Request& request)
{
    auto post = Read<PostClaimEnergyData>(request.body);
    const auto type = ParseEnum<ClaimType>(post.type);
    if (!type)
        throw Refusal("There is no such type of claim.");
    auto extra = post.extraData.empty() ? PostClaimEnergyExtraData() : Read<PostClaimEnergyExtraData>(post.extraData);

    return [this, post = std::move(post), type = *type, extra = std::move(extra), now = request.now] {
        Account account = OpenAccount(post.federatedID, post.signature);
        account.RequireSave();
        Claim(account, m_Catalogue, now).Grant(type, post.id, extra);
        account.StoreSave(now);
        return ToJson(ClaimCallResult{.success = true, .save = account.save, .transactionId = extra.transactionId});
    };
}

} // namespace Velmora::Server
