#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameUser {
    std::string id;
    std::string userName;

    RECORD(id, userName)
};

struct Achievement {
    static constexpr float COMPLETE = 100;

    std::string id;
    float percentCompleted = 0;

    RECORD(id, percentCompleted)
};

// The platform that knows a person across devices and keeps their achievements. Answers come in a later frame.
class GameServices {
public:
    // A local account, kept in the data folder, unless another platform was set.
    static GameServices& Get();
    static void Set(std::shared_ptr<GameServices> services);

    // The application installs this: it shows a list of the achievements.
    static inline Callback<const std::vector<Achievement>&> showPlainList;

    virtual ~GameServices() = default;

    virtual void Activate() = 0;

    // None while nobody is signed in.
    virtual std::optional<GameUser> localUser() const = 0;
    virtual void Authenticate(Callback<bool> onDone) = 0;
    virtual void SignOut() = 0;

    // Those that the user has made progress on.
    virtual void LoadAchievements(Callback<const std::vector<Achievement>&> onLoaded) = 0;
    virtual void ReportProgress(const Achievement& achievement, Callback<bool> onDone) = 0;
    // A platform with a list of its own overrides this.
    virtual void ShowAchievements() { LoadAchievements(showPlainList); }
};

} // namespace Velmora
