/*
 * Works out from the journal of served requests what the player should own, and throws
 * CommandError at the first figure that disagrees. CheckBooks builds a Ledger from the rules and
 * letters found in that journal, enters the requests in the order they were served, and then holds
 * the result against the game, the server and the device. Enter sends each request to the method
 * that books it and compares the balance in the answer at once, so an error shows at the request
 * that caused it. The order is essential: days, paid places and claims already made decide what
 * later requests are worth.
 */
#include "tools/playtest/Ledger.h"

#include "engine/core/Strings.h"
#include "online/records/CallResult.h"
#include "online/records/GameDBCallResult.h"
#include "online/records/InboxCallResult.h"
#include "online/records/PostData.h"
#include "player/SaveUtils.h"
#include "tools/playtest/Look.h"
#include "tools/playtest/Session.h"

namespace Velmora::Playtest {
namespace {

// The length of the bonus calendar, after which it starts again: day 30 is its last day, and day
// 31 is its day 1 again.
constexpr int CALENDAR_DAYS = 30;

// The fields that matter here, of any answer.
struct Reply : ProgressionCallResult {
    std::string federatedID;

    DERIVED_RECORD(ProgressionCallResult, federatedID)
};

// The "=" is part of the comparison, so a longer name with the same beginning does not match. A
// missing parameter and an empty one both give "", and the value comes back as it stands in the
// query.
std::string Parameter(const SeenRequest& request, const std::string& name)
{
    for (const std::string& pair : Strings::Split(request.query, '&')) {
        if (pair.starts_with(name + "="))
            return pair.substr(name.size() + 1);
    }
    return "";
}

// Reduces a slot to a text by which places are compared and remembered as paid: season 1, episode
// 2 and command 340 give "S01E02 340". At the start of an episode the command does not count.
std::string PlaceOf(const SaveSlotType& slot)
{
    if (slot.isEmpty())
        return "nothing";
    return fmt::format("S{:02}E{:02} {}", slot.seasonNumber, slot.episodeNumber,
                       slot.startNextEpisode ? "start" : std::to_string(slot.commandId));
}

// Returns a reference into the list, so the list has to outlive it. The first entry with the id
// wins.
template <class List, class Id>
const auto& Entry(const List& list, const std::string& id, Id idOf)
{
    const auto entry = std::ranges::find(list, id, idOf);
    if (entry == list.end())
        throw CommandError(fmt::format("The server granted \"{}\", which does not exist", id));
    return *entry;
}

// The rules that the server handed to the game, whichever server it is.
GameDB ServedRules(const std::vector<ServedRequest>& journal)
{
    // Searched from the end, so the latest successful answer applies, and it applies to the whole
    // journal.
    for (auto served = journal.rbegin(); served != journal.rend(); ++served) {
        if (served->request.path != "/getGameDb")
            continue;
        if (const Result<GameDBCallResult> answer = FromJson<GameDBCallResult>(served->answer);
            answer && answer->success)
            return answer->gameDb;
    }
    throw CommandError("The server has not handed out its game database yet");
}

// The letters whose gifts the server showed, when the game opened them.
std::vector<Server::AuthoredMessage> ServedMessages(const std::vector<ServedRequest>& journal)
{
    std::vector<Server::AuthoredMessage> messages;
    for (const ServedRequest& served : journal) {
        if (!served.request.path.starts_with("/profile"))
            continue;
        if (const Result<MessageCallResult> answer = FromJson<MessageCallResult>(served.answer);
            answer && !answer->message_id.empty())
            messages.push_back({.id = answer->message_id, .body = answer->message});
    }
    return messages;
}

} // namespace

Ledger::Ledger(GameDB rules, std::vector<Server::AuthoredMessage> messages)
    : m_Rules(std::move(rules)), m_Messages(std::move(messages))
{
    // One-time and other offers can then be looked up by id in a single list. It reads m_Rules
    // because the parameter has been moved from.
    std::ranges::copy(m_Rules.hcOffers, std::back_inserter(m_Rules.offers));
}

void Ledger::Enter(const ServedRequest& served)
{
    // An answer that is unreadable or reports no success books nothing, and its balance is not
    // compared.
    const SeenRequest& request = served.request;
    const Result<Reply> reply = FromJson<Reply>(served.answer);
    if (!reply || !reply->success)
        return;
    if (request.path == "/getVlmrId" && Parameter(request, "cloudID").empty())
        m_DeviceAccount = reply->federatedID;
    if (reply->save.isEmpty())
        return;

    // The account has to be set before anything is booked or compared, as a journal can hold more
    // than one. A POST names it in the body, other requests in the query. Further down, "/cloud"
    // copies the device account's book over this one, provided that book has begun its first day.
    const bool isPost = request.method == "POST";
    m_Account = isPost ? FromJson<PostData>(request.body)->federatedID : Parameter(request, "federatedID");
    // A stale change, sent from an older version of the slot than the server's, was neither stored nor paid for.
    if (request.method == "DELETE" && !reply->stale)
        book().slots.erase(*Strings::Parse<uint32_t>(Parameter(request, "slotId")));
    else if (request.path == "/save" && isPost)
        EnterSave(*FromJson<PostSaveData>(request.body), reply->save);
    else if (request.path == "/progression" && !reply->stale)
        EnterProgression(*FromJson<PostProgressionData>(request.body), reply->outOfEnergy, served.delivered);
    else if (request.path == "/claimEnergy")
        EnterClaim(*FromJson<PostClaimEnergyData>(request.body));
    else if (request.path == "/cloud" && m_Books[m_DeviceAccount].day > 0)
        book() = m_Books[m_DeviceAccount];

    CheckBalance({reply->save.currentDailyEnergy, reply->save.currentBonusEnergy, reply->save.currentHardCurrency},
                 fmt::format("The answer to {} {} {}", request.method, request.path, request.body));
}

void Ledger::CheckBalance(const Balance& found, std::string_view where)
{
    if (found != book().balance)
        throw CommandError(fmt::format("{} has {}, and the books {}", where, ToJson(found), ToJson(book().balance)));
}

void Ledger::CheckSlot(uint32_t number, const SaveSlotType& found, std::string_view where)
{
    const SlotHistory& slot = book().slots[number];
    // Confirmed is a count, not an index, and 0 means that no place has been confirmed, so
    // whatever the slot holds is accepted.
    if (slot.confirmed == 0)
        return;
    // Later places are accepted too, since the server may have stored one whose answer was not
    // delivered. With places A, B, C and 2 confirmed, B and C pass and A fails.
    const auto confirmed = slot.places.begin() + static_cast<ptrdiff_t>(slot.confirmed - 1);
    if (std::find(confirmed, slot.places.end(), PlaceOf(found)) == slot.places.end())
        throw CommandError(
            fmt::format("{} has {} in slot {}, though {} was confirmed", where, PlaceOf(found), number, *confirmed));
}

void Ledger::EnterSave(const PostSaveData& post, const SaveGameDataType& answered)
{
    Book& account = book();
    if (account.day == 0)
        account.balance.bonusEnergy = m_Rules.startEnergy;

    // The daily bonus belongs to the day the books already count, so it is settled before the
    // refill below may begin the next one. The refill time shows that the game knew of this day
    // when it sent the post. Day 1 has no such bonus.
    const bool seesToday = account.day > 1 && post.save.seenDaily && post.save.nextRefillTime >= account.nextRefillTime;
    if (seesToday && account.IsFirst(fmt::format("day {}", account.day))) {
        for (const BonusDay& bonus : m_Rules.bonusDays) {
            if (static_cast<int>(bonus.day) == (account.day - 1) % CALENDAR_DAYS + 1)
                account.balance.bonusEnergy += bonus.amount;
        }
        if (account.day <= account.lastBoostedDay)
            account.balance.bonusEnergy += account.boost;
    }

    if (answered.nextRefillTime > account.nextRefillTime) {
        // A later refill time in the answer marks a new day. Daily energy is set to the maximum
        // and not added to, so what was left of it lapses, while bonus energy stays.
        account.nextRefillTime = answered.nextRefillTime;
        account.balance.dailyEnergy = m_Rules.maxDailyEnergy;
        ++account.day;
    }
}

void Ledger::EnterProgression(const PostProgressionData& post, bool outOfEnergy, bool delivered)
{
    Balance& balance = book().balance;
    SlotHistory& slot = book().slots[post.slotId];
    const std::string place = PlaceOf(post.saveSlot);
    const bool isFree = !post.decrease || (m_Rules.sceneChangeFree && post.commandType == "SceneChange");
    // A place already paid for in this slot costs nothing when it is reached again.
    const int64_t cost = isFree || slot.paid.contains(place) ? 0 : m_Rules.decisionCost;
    if (outOfEnergy != (cost > balance.dailyEnergy + balance.bonusEnergy))
        throw CommandError(fmt::format("{} costs {} of {}, and was {}", place, cost, ToJson(balance),
                                       outOfEnergy ? "refused" : "granted"));
    if (outOfEnergy)
        return;

    // Daily energy goes first and bonus energy covers the rest: a cost of 5 with 2 daily and 10
    // bonus leaves 0 and 7. The check above ensures that both together suffice.
    const int64_t fromDaily = std::min(cost, balance.dailyEnergy);
    balance.dailyEnergy -= fromDaily;
    balance.bonusEnergy -= cost - fromDaily;
    // A new episode forgets the paid places, so they cost energy again when replayed.
    if (post.saveSlot.startNextEpisode)
        slot.paid.clear();
    else if (!isFree)
        slot.paid.insert(place);

    // The index of the place, or the size of the list if it is new, in which case it is appended.
    // A delivered answer confirms up to rank + 1, and max keeps that from moving back.
    const auto rank = static_cast<size_t>(std::ranges::find(slot.places, place) - slot.places.begin());
    if (rank == slot.places.size())
        slot.places.push_back(place);
    if (delivered)
        slot.confirmed = std::max(slot.confirmed, rank + 1);
}

void Ledger::EnterClaim(const PostClaimEnergyData& post)
{
    Balance& balance = book().balance;
    // Books a gift at its first occasion within its type. A repeated claim adds nothing here, so a
    // server that paid twice is found out by the balance.
    const auto once = [&](const std::string& occasion, int64_t energy, int64_t gems) {
        if (!book().IsFirst(post.type + " " + occasion))
            return;
        balance.bonusEnergy += energy;
        balance.gems += gems;
    };

    if (post.type == "EndEpisode") {
        once(post.id, 0, m_Rules.endEpisodeReward);
    } else if (post.type == "Souvenir") {
        once(post.id, 0, m_Rules.claimAmount);
    } else if (post.type == "StartHard") {
        // No occasion is named, so this is booked once for an account.
        once("", 0, m_Rules.startHC);
    } else if (post.type == "FreePack") {
        // The day is the occasion, which allows one a day.
        once(std::to_string(book().day), m_Rules.freePackReward, 0);
    } else if (post.type == "Inbox") {
        const ZEMLiveMessage& message = Entry(m_Messages, post.id, &Server::AuthoredMessage::id).body;
        once(post.id, message.energy_gift, message.hard_currency_gift);
    } else if (post.type == "ItemPurchase") {
        const int64_t price = Entry(m_Rules.customVendorProducts.value(), post.id, &CustomVendorProduct::id).price;
        // The price is taken off the gems. The occasion is the offer's reward and not its own id,
        // so a second claim for the same reward is not charged.
        once(Entry(m_Rules.offers, post.id, &DynamicOffer::bundleId).rewardID, 0, -price);
    } else {
        EnterOffer(post);
    }
}

void Ledger::EnterOffer(const PostClaimEnergyData& post)
{
    Book& account = book();
    const DynamicOffer& offer = Entry(m_Rules.offers, post.id, &DynamicOffer::bundleId);
    const auto extra = *FromJson<PostClaimEnergyExtraData>(post.extraData.empty() ? "{}" : post.extraData);
    const bool isOneTime = offer.offerType == DynamicOffer::ONE_TIME_OFFER;
    // A one-time offer always gets 0 and so counts once; others get the day and count once a day.
    // A transaction id replaces both, so separate purchases on one day are each booked. The
    // occasion is used up even if the offer was declined.
    const std::string occasion = fmt::format("{} {}", post.id, isOneTime ? 0 : account.day);
    if (!account.IsFirst(extra.transactionId.empty() ? occasion : extra.transactionId) || extra.decline)
        return;

    account.balance.bonusEnergy += offer.energy;
    account.balance.gems += offer.hardCurrency;
    if (offer.periodicBonus) {
        // A running boost is extended, not restarted: 7 days bought on day 3 last through day 10,
        // and 7 more on day 5 through day 17. EnterSave pays them out day by day, at the amount of
        // the latest offer.
        account.lastBoostedDay =
            std::max(account.lastBoostedDay, account.day) + static_cast<int>(offer.periodicBonusDuration);
        account.boost = offer.periodicBonusAmount;
    }
}

void CheckBooks(Session& session)
{
    const std::optional<PlayerLook> player = TakeLook(session.time()).player;
    if (!player)
        throw CommandError("The player is not loaded");
    const Result<SaveCallResult> held = FromJson<SaveCallResult>(session.web().AskAgain("/save"));
    if (!held || held->saveSlots.size() != SAVE_SLOT_COUNT)
        throw CommandError("The server does not show the account");

    const std::vector<ServedRequest>& journal = session.web().journal();
    Ledger ledger(ServedRules(journal), ServedMessages(journal));
    for (const ServedRequest& served : journal)
        ledger.Enter(served);

    // Compared after the whole journal, for the account of the last request that was booked.
    ledger.CheckBalance({player->dailyEnergy, player->bonusEnergy, player->gems}, "The game");
    for (uint32_t number = 1; number <= SAVE_SLOT_COUNT; ++number) {
        ledger.CheckSlot(number, held->saveSlots[number - 1], "The server");
        // Slots count from 1 and the list from 0. A slot file that cannot be loaded counts as an
        // empty slot, which fails once a place in it was confirmed.
        ledger.CheckSlot(number, SaveUtils::LoadSaveSlotFile(number).value_or(SaveSlotType()), "The device");
    }
}

} // namespace Velmora::Playtest
