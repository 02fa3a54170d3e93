/*
 * Keeps the promised declines and moves of the device's accounts in memory and in one JSON file.
 * The record is read at first use through held(), and each change then rewrites the whole file.
 * Entries are matched by account together with offer or slot number, so accounts sharing the
 * device do not settle each other's promises.
 */
#include "player/Promises.h"

#include "player/SaveUtils.h"

#include "engine/core/Log.h"
#include "engine/device/Files.h"
#include "engine/device/Folders.h"

#include <algorithm>

namespace Velmora {
namespace {

Path PromisesFile()
{
    return Folders::data() / "Promises.json";
}

PromisesRecord ReadPromises()
{
    // When no record can be read, an empty one takes its place.
    return SaveUtils::ReadRecordFile<PromisesRecord>(PromisesFile()).value_or(PromisesRecord());
}

auto IsDeclineOf(const std::string& account, const std::string& offerId)
{
    // The strings are captured by reference, so the predicate must be used while the caller's
    // arguments still live.
    return [&](const PromisedDecline& decline) { return decline.account == account && decline.offerId == offerId; };
}

auto IsMoveOf(const std::string& account, uint32_t slotNumber)
{
    return [&account, slotNumber](const PromisedMove& move) {
        return move.account == account && move.slotNumber == slotNumber;
    };
}

} // namespace

const PromisesRecord& Promises::held() const
{
    // Methods that change the record must come through here before they touch m_Held, which is
    // empty until the first read.
    if (!m_Held)
        m_Held = ReadPromises();
    return *m_Held;
}

void Promises::Store()
{
    // A failed write is only logged: the change stays in memory, and the next Store writes it
    // along with the rest.
    if (const Result<> written = Files::Write(PromisesFile(), ToJson(*m_Held) + '\n'); !written)
        Log::Error("{} could not be written: {}", PromisesFile().filename().string(), written.error());
}

void Promises::KeepDecline(const PromisedDecline& decline)
{
    // This check also loads the record, which the direct use of m_Held below relies on.
    if (IsDeclined(decline.account, decline.offerId))
        return;
    m_Held->declines.push_back(decline);
    Store();
}

void Promises::SettleDecline(const std::string& account, const std::string& offerId)
{
    held();
    if (std::erase_if(m_Held->declines, IsDeclineOf(account, offerId)) > 0)
        Store();
}

bool Promises::IsDeclined(const std::string& account, const std::string& offerId) const
{
    return std::ranges::any_of(held().declines, IsDeclineOf(account, offerId));
}

std::vector<PromisedDecline> Promises::DeclinesOf(const std::string& account) const
{
    // The caller gets copies, so it may settle declines while it walks through them.
    std::vector<PromisedDecline> declines;
    std::ranges::copy_if(held().declines, std::back_inserter(declines),
                         [&](const PromisedDecline& decline) { return decline.account == account; });
    return declines;
}

void Promises::KeepMove(const PromisedMove& move)
{
    held();
    // A newer move replaces the older one, which leaves at most one per account and slot.
    std::erase_if(m_Held->moves, IsMoveOf(move.account, move.slotNumber));
    m_Held->moves.push_back(move);
    Store();
}

void Promises::SettleMove(const std::string& account, uint32_t slotNumber)
{
    held();
    if (std::erase_if(m_Held->moves, IsMoveOf(account, slotNumber)) > 0)
        Store();
}

void Promises::RebaseMove(const std::string& account, uint32_t slotNumber, int64_t revision)
{
    held();
    const auto move = std::ranges::find_if(m_Held->moves, IsMoveOf(account, slotNumber));
    // The revision only rises: a move at 7 goes to 9 when 9 is confirmed, but stays at 7 for a
    // late 5.
    if (move == m_Held->moves.end() || move->slot.revision >= revision)
        return;
    move->slot.revision = revision;
    Store();
}

std::optional<PromisedMove> Promises::MoveOf(const std::string& account, uint32_t slotNumber) const
{
    const auto& moves = held().moves;
    const auto move = std::ranges::find_if(moves, IsMoveOf(account, slotNumber));
    return move == moves.end() ? std::nullopt : std::optional(*move);
}

} // namespace Velmora
