#include "player/Player.h"

#include "flow/FlowManager.h"
#include "online/OnlineManager.h"
#include "player/SaveUtils.h"
#include "presentation/stage/CharacterData.h"

#include <algorithm>

namespace Velmora {

namespace {

int32_t& ScoreOf(std::vector<CharacterAffinity>& affinities, const std::string& name, int32_t startingScore)
{
    const auto known = std::ranges::find(affinities, name, &CharacterAffinity::name);
    if (known != affinities.end())
        return known->score;
    affinities.push_back({name, startingScore});
    return affinities.back().score;
}

} // namespace

void Player::SetName(std::string firstName, std::string lastName)
{
    m_FirstName = std::move(firstName);
    m_LastName = std::move(lastName);
}

void Player::SetCatName(std::string catName)
{
    m_CatName = std::move(catName);
}

void Player::LoadSaveSlot()
{
    const FlowManager& flow = FlowManager::Instance();
    m_CurrentSaveSlot = flow.isPlayingSideEpisode() ? SaveUtils::LoadSaveSlotFile(flow.currentLevel()->id)
                                                    : SaveUtils::LoadSaveSlotFile(m_SlotNumber);
    m_CharacterAffinities.clear();
    m_Facts.clear();
    if (!m_CurrentSaveSlot)
        return;
    for (const auto& [name, score] : m_CurrentSaveSlot->characterAffinities)
        ScoreOf(m_CharacterAffinities, name, score) = score;
    for (const std::string& fact : m_CurrentSaveSlot->facts)
        SaveFact(fact);
}

void Player::SwitchSlot(uint32_t slotNumber, Action onSwitched, Action onError)
{
    if (!save() || !IsSaveSlotNumber(slotNumber))
        return onError();

    const auto onConfirmed = [=, this] {
        save()->currentSlotSave = m_SlotNumber = slotNumber;
        LoadSaveSlot();
        onSwitched();
    };
    const auto onFailed = [=, this] {
        if (save())
            save()->currentSlotSave = m_SlotNumber;
        onError();
    };
    save()->currentSlotSave = slotNumber;
    PostSave(Bind(this, onConfirmed), Bind(this, onFailed), SaveChange::SWITCH_SLOT);
}

void Player::DeleteSaveSlot(uint32_t slotNumber, Action onDeleted, Action onError)
{
    const uint64_t change = ++m_LatestSlotChange;
    const Ticket ticket = m_Account.TicketForRequest();
    const auto onAnswer = [=, this](const std::string&, const std::string& answer) {
        const auto result = FromJson<SaveCallResult>(answer);
        if (!result || !result->success || !m_Account.IsCurrent(ticket))
            return onError();

        ApplyAnswer(result->save, ticket);
        if (uint64_t& inFile = m_ChangeInSlotFile[slotNumber]; change > inFile) {
            inFile = change;
            SaveUtils::EraseSlotSave(slotNumber);
            const auto& slots = result->saveSlots;
            OnSlotConfirmed(slotNumber, change, slotNumber <= slots.size() ? slots[slotNumber - 1].revision : 0);
            if (slotNumber == m_SlotNumber && !FlowManager::Instance().isPlayingSideEpisode())
                LoadSaveSlot();
        }
        onDeleted();
    };
    OnlineManager::Instance().DeleteSaveFromServer(slotNumber, Bind(this, onAnswer), onError);
}

int32_t Player::GetAffinity(const CharacterData& character)
{
    return ScoreOf(m_CharacterAffinities, character.name, character.relationLevel);
}

void Player::UpdateAffinity(const CharacterData& character, int32_t scoreToAdd)
{
    ScoreOf(m_CharacterAffinities, character.name, character.relationLevel) += scoreToAdd;
}

void Player::SaveFact(const std::string& fact)
{
    if (CheckFacts({fact}) == 0)
        m_Facts.push_back(fact);
}

int32_t Player::CheckFacts(const std::vector<std::string>& facts) const
{
    const auto isRecorded = [this](const std::string& fact) {
        return std::ranges::find(m_Facts, fact) != m_Facts.end();
    };
    return static_cast<int32_t>(std::ranges::count_if(facts, isRecorded));
}

} // namespace Velmora
