/*
 * Plays the part of a gaming platform with one account kept in a JSON file. Authenticate loads the
 * account into memory, each report changes it there and writes the file anew, and SignOut forgets
 * the copy in memory but leaves the file. The work is done during the call; only the answer waits
 * for Jobs::Later.
 */
#include "engine/device/GameServices.h"

#include "engine/core/Jobs.h"
#include "engine/device/Device.h"
#include "engine/device/Folders.h"

#include <algorithm>

namespace Velmora {
namespace {

struct LocalAccount {
    GameUser user;
    std::vector<Achievement> achievements;

    RECORD(user, achievements)
};

Path AccountFile()
{
    return Folders::data() / "GameServices.json";
}

LocalAccount ReadAccount()
{
    if (const auto text = Files::Read(AccountFile())) {
        // An account without an id is treated as damaged, like text that does not parse. Setting
        // the file aside keeps the next report from overwriting it.
        if (auto account = FromJson<LocalAccount>(*text); account && !account->user.id.empty())
            return *std::move(account);
        Files::SetAside(AccountFile());
    }
    // Named after the device, so that losing the file does not lose the player's link to their save.
    return {.user = {.id = "local-" + Device::uniqueIdentifier(), .userName = "Player"}};
}

class LocalGameServices final : public GameServices {
public:
    void Activate() override {}

    std::optional<GameUser> localUser() const override
    {
        return m_Account ? std::optional(m_Account->user) : std::nullopt;
    }

    void Authenticate(Callback<bool> onDone) override
    {
        // Cannot fail: ReadAccount gives a fresh account when there is none to load.
        m_Account = ReadAccount();
        Jobs::Later([onDone] { onDone(true); });
    }

    void SignOut() override { m_Account.reset(); }

    void LoadAchievements(Callback<const std::vector<Achievement>&> onLoaded) override
    {
        // The account is copied now, so a sign-out or report before the answer does not change
        // what is delivered. With nobody signed in, the list is empty.
        Jobs::Later([onLoaded, account = m_Account.value_or(LocalAccount())] { onLoaded(account.achievements); });
    }

    void ReportProgress(const Achievement& achievement, Callback<bool> onDone) override
    {
        // Store runs while the job is being made, not when it runs, so achievements loaded right
        // after this call already include the report.
        Jobs::Later([onDone, isStored = Store(achievement)] { onDone(isStored); });
    }

private:
    bool Store(const Achievement& achievement)
    {
        if (!m_Account)
            return false;
        // The newest report wins, even a lower one: 40 after 60 leaves 40.
        std::erase_if(m_Account->achievements, [&](const Achievement& held) { return held.id == achievement.id; });
        m_Account->achievements.push_back(achievement);
        return static_cast<bool>(Files::Write(AccountFile(), ToJson(*m_Account)));
    }

    std::optional<LocalAccount> m_Account;
};

std::shared_ptr<GameServices> s_Services;

} // namespace

GameServices& GameServices::Get()
{
    if (!s_Services)
        s_Services = std::make_shared<LocalGameServices>();
    return *s_Services;
}

void GameServices::Set(std::shared_ptr<GameServices> services)
{
    s_Services = std::move(services);
}

} // namespace Velmora
