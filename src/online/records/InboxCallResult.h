#pragma once

#include "engine/core/Record.h"
#include "online/records/ZEMLiveLocalizedText.h"
#include "store/records/CustomCondition.h"

#include <cstdint>
#include <string>
#include <vector>

// The answers of the player-messaging service.

namespace Velmora {

struct ZEMLiveMessageExtra {
    std::vector<CustomCondition> conditions;

    RECORD(conditions)
};

struct ZEMLiveMessageTitle : ZEMLiveLocaliziedTextConverter {
    std::string type; // The name of a message category.
    std::vector<ZEMLiveLocalizedText> text;
    ZEMLiveMessageExtra extra;

    RECORD(type, text, extra)
};

struct ZEMLiveMessage : ZEMLiveLocaliziedTextConverter {
    std::vector<ZEMLiveLocalizedText> message;
    uint32_t energy_gift = 0;
    uint32_t hard_currency_gift = 0;
    std::string image_url;
    std::string hyperlink_url;
    std::string hyperlink_description;
    std::string redirection_menu;

    RECORD(message, energy_gift, hard_currency_gift, image_url, hyperlink_url, hyperlink_description, redirection_menu)
};

struct MessageCallResult {
    std::string message_id;
    std::string from;
    std::string from_source;
    std::string from_fedid;
    ZEMLiveMessage message;
    std::string title;  // ZEMLiveMessageTitle as JSON text.
    std::string status; // "unread" or "read".
    std::string date;

    RECORD(message_id, from, from_source, from_fedid, message, title, status, date)
};

struct InboxCallResult {
    bool success = false;
    std::vector<MessageCallResult> messages;

    RECORD(success, messages)
};

struct InboxFailedResult {
    std::string error;
    std::string reason;

    RECORD(error, reason)
};

} // namespace Velmora
