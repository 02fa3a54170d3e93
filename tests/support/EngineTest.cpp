/*
 * Puts the engine's static state into a known start for each test, steps it frame by frame and
 * collects its log.
 */
#include "tests/support/EngineTest.h"

#include "engine/Engine.h"
#include "engine/core/Jobs.h"
#include "engine/core/Random.h"
#include "engine/device/Folders.h"
#include "engine/device/Preferences.h"

#include <cstdlib>

namespace Velmora {

EngineTest::EngineTest()
{
    // The sink captures this fixture, so the destructor has to remove it before m_Log goes.
    Log::SetSink([this](Log::Level level, std::string_view message) { m_Log[level].emplace_back(message); });
    Folders::UseDataFolder(m_DataFolder.path());
    Preferences::Unload();
    Device::SetServices(m_Device);
    Time::SetClock(m_Clock);
    Time::setTimeScale(1);
    Random::Seed(1);
}

EngineTest::~EngineTest()
{
    // Shutdown comes while the sink is still set, so errors logged on the way down also fail the
    // test.
    Engine::Shutdown();
    Log::SetSink(nullptr);
    EXPECT_THAT(TakeLog(Log::Level::Error), testing::IsEmpty());
}

void EngineTest::RunFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        Jobs::WaitForWorkers();
        m_Clock->Advance(VirtualClock::FRAME);
        Engine::Update();
        Engine::EndFrame();
    }
}

void EngineTest::RunSeconds(float seconds)
{
    RunFrames(static_cast<int>(std::lround(seconds / VirtualClock::FRAME)));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, float seconds)
{
    const double end = m_Clock->Seconds() + seconds;
    while (!condition()) {
        // The condition is tested before the first frame and again after the last, so the time
        // limit matters only once it has failed.
        if (m_Clock->Seconds() > end)
            return false;
        RunFrames();
    }
    return true;
}

std::vector<std::string> EngineTest::TakeLog(Log::Level level)
{
    return std::exchange(m_Log[level], {});
}

} // namespace Velmora
