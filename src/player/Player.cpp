/*
 * Keeps the player's account save and passes posts and answers through m_Account. Changes such as
 * an unlocked souvenir or a seen daily reward are made in the held save first and then posted, so
 * the game sees them before the server confirms them. A ticket taken with a request decides, when
 * the answer comes, whether that answer still counts. LoadSave and PostSave share ApplyAnswer,
 * which also guards the slot in play. The store reads pack data through hooks set in OnAwake, and
 * UnloadPlayer readies the object for another load.
 */
#include "player/Player.h"

#include "engine/core/Time.h"
#include "online/OnlineManager.h"
#include "player/AchievementsManager.h"
#include "player/GameDBUtils.h"
#include "player/OwedRecord.h"
#include "store/DynamicStore2.h"

#include <algorithm>

namespace Velmora {

void Player::OnAwake()
{
    Singleton::OnAwake();
    OnlineManager::GenerateInstance();
    m_CreationTime = Time::unscaledTime();

    // Each hook holds a plain pointer to this object, so none may be called once the object is
    // gone.
    DynamicStore2::getPackConsumeCount = std::bind_front(&Player::GetPackConsumeCount, this);
    DynamicStore2::getPackDisplayedDate = std::bind_front(&Player::GetPackDisplayedDate, this);
    DynamicStore2::setPackDisplayedDate = std::bind_front(&Player::SetPackDisplayedDate, this);
    DynamicStore2::removePackDisplayedDate = std::bind_front(&Player::RemovePackDisplayedDate, this);
    DynamicStore2::isPeriodicOfferAvailable = std::bind_front(&Player::IsXDayBoostAvailable, this);
}

int32_t Player::currentSessionPlaytime() const
{
    // The cast drops the fraction: 12.9 seconds count as 12.
    return static_cast<int32_t>(Time::unscaledTime() - m_CreationTime);
}

void Player::LoadSave(const SaveGameDataType& save, bool)
{
    ApplyAnswer(save, m_Account.TicketForRequest());
}

void Player::ApplyAnswer(const SaveGameDataType& answer, const Ticket& ticket)
{
    // While a switch is on its way this is the slot asked for, and otherwise the slot in play.
    const uint32_t slotOfSave = save() ? save()->currentSlotSave : m_SlotNumber;
    // The slot is read before this call because Apply replaces the contents of the save. When
    // Apply returns false, neither the payments nor the slot are touched.
    if (!m_Account.Apply(answer, ticket))
        return;
    FindForgottenPayments(answer);
    // Once loaded, the device decides the slot: with slot 2 in play, an answer that says 1 leaves
    // the save at 2. Before that, the answer decides, and m_SlotNumber follows it.
    if (m_IsLoaded)
        save()->currentSlotSave = slotOfSave;
    else
        m_SlotNumber = save()->currentSlotSave;
}

void Player::PostSave(PostCallback onSuccess, PostCallback onFail, const std::string& type, SaveGameDataType* save,
                      const SaveSlotType* slot)
{
    SaveGameDataType* posted = save ? save : this->save();
    if (!posted)
        return;
    const Ticket ticket = m_Account.TicketForPost(*posted);
    m_currentNextRefill = posted->nextRefillTime;
    const bool takesAnswer =
        type == SaveChange::FIRST_SAVE || type == SaveChange::CLOUD_SETTINGS || type == SaveChange::SEEN_DAILY;

    const auto onAnswer = [=, this](const std::string& url, const std::string& body, const std::string& answer) {
        // An answer whose ticket is no longer current is dropped, and neither callback runs.
        if (!m_Account.IsCurrent(ticket))
            return;
        const auto result = FromJson<SaveCallResult>(answer);
        if (!result || !result->success)
            return onFail(url, body, "Call result could not be parsed or was not successful.");

        // Comes before the answer is applied, because local changes that are not acknowledged are
        // kept over those of an answer.
        m_Account.Acknowledge(ticket);
        // The member is compared, not a captured copy, so a later post moves the mark for earlier
        // ones too. If the latest post carried 1000, an answer with 1600 is a refill and raises
        // the mark to 1600; a second answer with 1600 is then no refill, unless another post has
        // reset the mark.
        if (result->save.timestamp > 0 && result->save.nextRefillTime > m_currentNextRefill) {
            m_currentNextRefill = result->save.nextRefillTime;
            ApplyRefill(result->save, ticket);
        } else if (takesAnswer) {
            ApplyAnswer(result->save, ticket);
        }
        onSuccess(url, body, answer);
    };
    if (slot)
        OnlineManager::Instance().PostSaveToServer(*posted, *slot, type, Bind(this, onAnswer), onFail);
    else
        OnlineManager::Instance().PostSaveToServer(*posted, type, Bind(this, onAnswer), onFail);
}

void Player::PostCloudSettings()
{
    PostSave(nullptr, nullptr, SaveChange::CLOUD_SETTINGS);
}

void Player::UnlockSouvenir(const std::string& name, Callback<bool> onUnlocked, Action onError, bool retryPost)
{
    if (!save())
        return onError();
    std::vector<std::string>& unlocked = save()->unlockedSouvenirs;
    // The name enters the held save before the post, so after a failed post the next call finds it
    // here. Only retryPost then sends it again, and success reports true; without it the call ends
    // with false and posts nothing.
    if (std::ranges::find(unlocked, name) == unlocked.end())
        unlocked.push_back(name);
    else if (!retryPost)
        return onUnlocked(false);
    PostSave([onUnlocked] { onUnlocked(true); }, onError, SaveChange::UNLOCK_SOUVENIR);
}

int32_t Player::GetPackConsumeCount(const std::string& productId) const
{
    if (!save())
        return 0;
    const auto pack = std::ranges::find(save()->consumedPacks, productId, &ConsumedPack::id);
    const int32_t count = pack == save()->consumedPacks.end() ? 0 : pack->count;
    // An offer turned down for good counts as taken, even before the server has heard of it.
    const bool isDeclined = OwedRecord::Get().IsDeclined(OnlineManager::Instance().federatedID(), productId);
    // A declined offer with count 0 gives 1, while a count of 3 stays 3.
    return isDeclined ? std::max(count, 1) : count;
}

int64_t Player::GetPackDisplayedDate(const std::string& productId) const
{
    constexpr int64_t NEVER = -1;
    if (!save())
        return NEVER;
    const auto pack = std::ranges::find(save()->displayedPacks, productId, &DisplayedPack::id);
    return pack == save()->displayedPacks.end() ? NEVER : pack->date;
}

void Player::SetPackDisplayedDate(const std::string& productId, int64_t timestamp)
{
    if (!save())
        return;
    save()->displayedPacks.push_back({productId, timestamp});
    PostSave(nullptr, nullptr, SaveChange::SET_DISPLAYED_DATE);
}

void Player::RemovePackDisplayedDate(const std::string& productId)
{
    if (!save())
        return;
    std::vector<DisplayedPack>& packs = save()->displayedPacks;
    if (const auto pack = std::ranges::find(packs, productId, &DisplayedPack::id); pack != packs.end())
        packs.erase(pack);
}

bool Player::IsXDayBoostAvailable() const
{
    return save() && save()->remainingBoostedDays == 0;
}

bool Player::isDailyRewardDue() const
{
    if (!save() || save()->seenDaily)
        return false;
    const auto gameDB = GameDBUtils::GetGameDB();
    return gameDB && !gameDB->bonusDays.empty();
}

void Player::ClaimDailyReward()
{
    if (!save())
        return;
    // Set before the post, so isDailyRewardDue is false at once, without waiting for the server.
    save()->seenDaily = true;
    PostSave(nullptr, nullptr, SaveChange::SEEN_DAILY);
}

void Player::UnloadPlayer()
{
    m_EnergyUtils.StopRefill(OnlineManager::Instance().federatedID());
    m_LastRefillRequest.reset();
    m_Account.Forget();
    m_CurrentSaveSlot.reset();
    m_SlotNumber = 1;
    m_CharacterAffinities.clear();
    m_Facts.clear();
    // From here on, the next applied answer chooses the slot again, in place of the 1 set above.
    m_IsLoaded = false;
    if (!m_IsConnectedToGameCenter)
        AchievementsManager::Instance().UnloadAchievements();
}

} // namespace Velmora
