#include "player/Stats.h"
#include "engine/device/Preferences.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using StatsTest = EngineTest;

// A counter on the device outlives a kill straight after it was written, as a new start reads the file anew.
TEST_F(StatsTest, DeviceCountersAreStoredAsSoonAsTheyAreWritten)
{
    struct Counter {
        const char* name;
        void (*set)(int32_t);
        int32_t (*get)();
    };
    const Counter counters[] = {
        {"choiceOrder", &Stats::setChoiceOrder, &Stats::choiceOrder},
        {"textOrder", &Stats::setTextOrder, &Stats::textOrder},
        {"flurryXP", &Stats::setFlurryXP, &Stats::flurryXP},
        {"stepNumber", &Stats::setStepNumber, &Stats::stepNumber},
        {"sessionCountChoice", &Stats::setSessionCountChoice, &Stats::sessionCountChoice},
        {"lastInterstitialRefillCount", &Stats::setLastInterstitialRefillCount, &Stats::lastInterstitialRefillCount},
    };
    for (const Counter& counter : counters) {
        counter.set(7);
        Preferences::Unload();
        EXPECT_EQ(counter.get(), 7) << counter.name;
    }
}

} // namespace
} // namespace Velmora
