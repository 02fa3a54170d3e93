#pragma once

#include "engine/core/SceneManager.h"
#include "flow/records/SceneNames.h"

namespace Velmora {

// All that the first scene does: after a moment, it opens the home screen.
class HomeScreenLoader final : public Component {
private:
    void OnStart() override { StartRoutine(OpenHome()); }

    static Routine OpenHome()
    {
        constexpr float DELAY = 0.5f;
        co_await RealSeconds(DELAY);
        co_await SceneManager::Load(SceneNames::HOME);
    }
};

} // namespace Velmora
