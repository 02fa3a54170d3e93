/*
 * Puts arbitrary bytes through the readers of server answers: as gzip and, when they parse as
 * JSON, as each record type in turn. A record that could be read must also survive being written
 * and read again.
 */
#include "engine/net/Gzip.h"
#include "online/records/CallResult.h"
#include "online/records/DLCCallResult.h"
#include "online/records/GameDBCallResult.h"
#include "online/records/InboxCallResult.h"
#include "tools/fuzz/Entry.h"

namespace Velmora {
namespace {

// 1 << 20 is 1,048,576 bytes, a limit that keeps a short input from unfolding into a huge one.
constexpr size_t MAX_INFLATED_BYTES = 1 << 20;

template <class Answer>
void Read(const JsonValue& json)
{
    if (const Result<Answer> answer = FromJson<Answer>(json))
        Expect(static_cast<bool>(FromJson<Answer>(ToJson(*answer))), "what was read can be stored and read again");
}

template <class... Answers>
void ReadAsEach(const JsonValue& json)
{
    (Read<Answers>(json), ...);
}

} // namespace

void Fuzz(std::string_view bytes)
{
    std::ignore = InflateGzip(bytes, MAX_INFLATED_BYTES);
    if (const auto json = JsonValue::Parse(bytes)) {
        ReadAsEach<CallResult, UdidCallResult, ServerTimeCallResult, SaveCallResult, ProgressionCallResult,
                   ClaimCallResult, ReferralCallResult, GameDBCallResult, InboxCallResult, ZEMLiveMessageTitle,
                   DLCCallResult, HalcyraDLCManifest>(*json);
    }
}

} // namespace Velmora
