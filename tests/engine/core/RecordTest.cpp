/*
 * Reads JSON into a record built on another record, writes it back and compares the text, then
 * gives broken input to the strict rules and looks for the message that names the spot. The lists
 * in RECORD and DERIVED_RECORD set which keys exist and the order they are written in, the base's
 * fields first.
 */
#include "engine/core/Record.h"

#include <gmock/gmock.h>

namespace Velmora {
namespace {

enum class Tide { Low = 2, High = 4 };
ENUM_NAMES(Tide, Low, High)

struct Buoy {
    std::string id;
    uint8_t count = 7;

    RECORD(id, count)
};

struct Chart : Buoy {
    Tide m_StartTide = Tide::Low;
    std::vector<Buoy> buoys;
    std::optional<Vec2> centre;
    int64_t timestamp = 0;

    DERIVED_RECORD(Buoy, m_StartTide, buoys, centre, timestamp)
};

TEST(Records, KeepWireOrderAndDefaults)
{
    // The keys come out of order, null leaves count at its default of 7, and the unknown key
    // "later" passes because Strict is not asked for.
    const auto chart = FromJson<Chart>(R"({"timestamp":1772452800001,"startTide":"High","buoys":[{"id":"\"é"}],
                                           "centre":[0.1,2],"count":null,"later":1})");
    ASSERT_TRUE(chart) << chart.error();
    // An enum is read by name but written as its number, 4 for High.
    EXPECT_EQ(ToJson(*chart), R"({"id":"","count":7,"startTide":4,"buoys":[{"id":"\"é","count":7}],)"
                              R"("centre":[0.1,2],"timestamp":1772452800001})");
}

TEST(Records, SayWhereTheyAreWrong)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"({"buoys":[{},{"count":256}]})", "buoys[1].count: expected a whole number from 0 to 255"},
        {R"({"buoys":[{"colour":1}]})", "buoys[0]: unknown field \"colour\"; the fields are id, count"},
        {R"({"startTide":"Ebb"})", "startTide: unknown value \"Ebb\"; the values are Low, High"},
        {R"({"timestamp":1e300})", "timestamp: expected a whole number"},
        {"[]", "expected an object"},
        {"{", "parse error at line 1"},
        {std::string(100'000, '[') + std::string(100'000, ']'), "nested too deeply"},
    };
    for (const auto& [text, problem] : cases)
        EXPECT_THAT(FromJson<Chart>(text, JsonRules::Strict).error(), testing::HasSubstr(problem));
}

} // namespace
} // namespace Velmora
