// The client of the player-messaging service.

#include "online/OnlineManager.h"

#include "framework/utils/StringUtils.h"
#include "online/OnlineUtils.h"
#include "online/records/InboxCallResult.h"
#include "online/records/Message.h"
#include "player/Player.h"
#include "store/DynamicStore2.h"

namespace Velmora {
namespace {

// Only an answer that parses and has a non-empty error text is a refusal. For anything else this
// returns nothing, so callers must check the shape of the answer themselves.
std::optional<InboxFailedResult> ReadRefusal(const std::string& answer)
{
    const auto refusal = FromJson<InboxFailedResult>(answer);
    return refusal && !refusal->error.empty() ? std::optional(*refusal) : std::nullopt;
}

// A date that names no zone is local.
std::optional<DateTime> ReadDate(std::string_view text)
{
    // The patterns have no place for the Z, so it is noted and cut off first:
    // "2024-03-05T10:00:00Z" is matched as "2024-03-05T10:00:00" in UTC.
    const auto kind = text.ends_with('Z') ? DateTime::Kind::Utc : DateTime::Kind::Local;
    if (kind == DateTime::Kind::Utc)
        text.remove_suffix(1);
    for (const char* pattern :
         {"yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.fff", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        // Both kinds end as local time, because ReadEntry compares the date with DateTime::Now().
        if (const std::optional<DateTime> date = DateTime::ParseExact(text, pattern, kind))
            return date->ToLocalTime();
    }
    return std::nullopt;
}

// Null for a message that cannot be read, or that is not meant for this player.
std::shared_ptr<Message> ReadEntry(const MessageCallResult& entry)
{
    auto title = FromJson<ZEMLiveMessageTitle>(entry.title);
    // The conditions lie inside the title's own record, so it must be parsed before the targeting
    // can be checked.
    if (!title || !DynamicStore2::Instance().IsMessageTargeted(entry.message_id, title->extra.conditions))
        return nullptr;
    const std::optional<DateTime> date = ReadDate(entry.date);
    if (!date) {
        Log::Warning("The message {} is left out: \"{}\" is no date.", entry.message_id, entry.date);
        return nullptr;
    }

    title->PopulateEntries(title->text);
    // Any status but "unread" counts as read and gets the shorter lifetime.
    const bool unread = entry.status == "unread";
    const int lifetime =
        unread ? OnlineManager::EXPIRATION_DELTA_UNREAD_MESSAGE : OnlineManager::EXPIRATION_DELTA_READ_MESSAGE;
    // A message dated 1 March at noon expires after 16 March at noon while unread (15 days), but
    // after 8 March at noon once read (7 days). The flag is worked out here once and stays as it
    // is until the inbox is fetched again. A type that is no known category becomes Simple.
    return std::make_shared<Message>(Message{
        .id = entry.message_id,
        .category = ParseEnum<MessageCategory>(title->type).value_or(MessageCategory::Simple),
        .title = title->GetSelectedTextLocalization(),
        .unread = unread,
        .date = *date,
        .expired = DateTime::Now() > date->AddDays(lifetime),
    });
}

// Changes the message in place, so everyone who shares the pointer sees the body. A gift of zero
// leaves the reward field as it was, and either gift alone is enough to mark the message as
// rewarded.
void FillBody(Message& message, ZEMLiveMessage body)
{
    body.PopulateEntries(body.message);
    message.message = body.GetSelectedTextLocalization();
    message.rewarded = body.energy_gift != 0 || body.hard_currency_gift != 0;
    if (body.energy_gift != 0)
        message.energyReward = body.energy_gift;
    if (body.hard_currency_gift != 0)
        message.hardCurrencyReward = body.hard_currency_gift;
    message.imageUrl = body.image_url;
    message.hyperlinkUrl = body.hyperlink_url;
    message.hyperlinkDescription = body.hyperlink_description;
    message.redirection = !body.redirection_menu.empty();
    message.redirectionMenu = body.redirection_menu;
    message.isAvailable = true;
}

} // namespace

void OnlineManager::GetInboxFromServer(Action onInboxSuccess, Action onInboxError)
{
    StartRoutine(GET(OnlineUtils::GetMailboxURL(m_token), Bind(this, &OnlineManager::InboxAction), onInboxSuccess,
                     onInboxError, SharedTimeout(), TimeoutSetting::DEFAULT));
}

// Builds the new list apart and stores it only at the end. A refusal or an answer that is not a
// list returns early and keeps the inbox held so far, while an empty list replaces it with an
// empty inbox.
void OnlineManager::InboxAction(const std::string&, const std::string& answer)
{
    if (const auto refusal = ReadRefusal(answer))
        return Log::Warning("The inbox was refused: {}", refusal->reason);
    // The list is put under a name so that it can be read as a record with one field.
    const auto json = JsonValue::Parse(StringUtils::WrapJsonArrayToObject(answer, "messages"));
    if (!json || !(*json)["messages"].isArray())
        return;
    const auto result = FromJson<InboxCallResult>(*json);
    if (!result)
        return;

    Messages messages;
    for (const MessageCallResult& entry : result->messages) {
        const std::shared_ptr<Message> message = ReadEntry(entry);
        if (!message)
            continue;
        // An expired gift is claimed instead of deleted, so that the player does not lose it.
        // Either way the message still enters the list below; a deleted one leaves it when
        // DeleteMessageAction gets the answer.
        if (message->expired && Message::ContainsReward(*message))
            Player::Instance().Claim(ClaimType::Inbox, message->id, {}, {});
        else if (message->expired)
            DeleteMessage(message->id);
        messages.push_back(message);
    }
    // Nothing is sorted by date: newest first holds because the server lists the oldest first.
    std::ranges::reverse(messages);
    m_inboxMessages = std::move(messages);
}

void OnlineManager::GetMessageFromServer(const std::string& messageID, Action onMessageSuccess, Action onMessageError)
{
    StartRoutine(GET(OnlineUtils::GetMessageURL(m_token, messageID), Bind(this, &OnlineManager::MessageAction),
                     onMessageSuccess, onMessageError, SharedTimeout(), TimeoutSetting::DEFAULT));
}

// Fills the held message that has the answer's id. An id that is not in the inbox changes nothing,
// so the inbox must have been fetched before a body is asked for.
void OnlineManager::MessageAction(const std::string&, const std::string& answer)
{
    const auto result = FromJson<MessageCallResult>(answer);
    if (!result || !m_inboxMessages)
        return Log::Error("A message cannot be read: {}", result ? "no inbox is held" : result.error());
    for (const std::shared_ptr<Message>& message : *m_inboxMessages) {
        if (message->id == result->message_id)
            FillBody(*message, result->message);
    }
}

void OnlineManager::DeleteMessage(const std::string& id, Action onDeleteMessageSuccess, Action onDeleteMessageError)
{
    // The handler's arguments do not tell which message was deleted, so the lambda carries a copy
    // of the id.
    const auto onAnswer = [this, id](const std::string&, const std::string& answer) {
        DeleteMessageAction(id, answer);
    };
    StartRoutine(GET(OnlineUtils::DeleteMessageURL(m_token, id), Bind(this, onAnswer), onDeleteMessageSuccess,
                     onDeleteMessageError, SharedTimeout(), TimeoutSetting::DEFAULT));
}

void OnlineManager::DeleteMessageAction(const std::string& id, const std::string& answer)
{
    // The message stays in the inbox until the server has answered, and a refusal keeps it there.
    if (!m_inboxMessages || ReadRefusal(answer))
        return;
    if (const auto found = std::ranges::find(*m_inboxMessages, id, &Message::id); found != m_inboxMessages->end())
        m_inboxMessages->erase(found);
}

const OnlineManager::Messages* OnlineManager::GetMessages() const
{
    if (!m_inboxMessages)
        Log::Warning("You should call inbox from server before retrieving message");
    // Points at the live list: a later inbox answer or deletion changes it, so iterators into it
    // must not be kept across frames.
    return m_inboxMessages ? &*m_inboxMessages : nullptr;
}

std::shared_ptr<Message> OnlineManager::GetMessage(const std::string& id) const
{
    // Walks a copy of the list, but the pointers in it are shared, so the result is the inbox's
    // own message.
    for (const std::shared_ptr<Message>& message : m_inboxMessages.value_or(Messages())) {
        if (message->id == id)
            return message;
    }
    // Never null, but a fresh object that is not part of the inbox.
    return std::make_shared<Message>();
}

bool OnlineManager::hasUnreadMessage() const
{
    return m_inboxMessages && std::ranges::any_of(*m_inboxMessages, [](const std::shared_ptr<Message>& message) {
               return message->unread && !message->expired;
           });
}

} // namespace Velmora
