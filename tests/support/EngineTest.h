#pragma once

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/VirtualClock.h"
#include "engine/device/Files.h"
#include "engine/device/SimulatedDevice.h"
#include "engine/device/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Velmora {

// The engine with no window, on a virtual clock, a simulated device and an empty data folder.
// An error in the log fails the test unless TakeLog has taken it.
class EngineTest : public testing::Test {
protected:
    static constexpr int64_t START_DATE = 1'772'452'800'000; // 2 March 2026, noon

    EngineTest();
    ~EngineTest() override;

    void RunFrames(int count = 1);
    void RunSeconds(float seconds);
    // False if the condition still does not hold after that many seconds.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float seconds = 30);

    // The messages of that level since the last call.
    std::vector<std::string> TakeLog(Log::Level level);

    template <class T, class... Args>
    static T& Spawn(Args&&... args)
    {
        return SceneObject::Create("Test").AddComponent<T>(std::forward<Args>(args)...);
    }

    TemporaryFolder m_DataFolder;
    std::shared_ptr<VirtualClock> m_Clock = std::make_shared<VirtualClock>(START_DATE);
    std::shared_ptr<SimulatedDevice> m_Device = std::make_shared<SimulatedDevice>();

private:
    std::map<Log::Level, std::vector<std::string>> m_Log;
};

} // namespace Velmora
