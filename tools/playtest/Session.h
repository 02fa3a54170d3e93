#pragma once

#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/core/VirtualClock.h"
#include "engine/device/Files.h"
#include "engine/device/SimulatedDevice.h"
#include "server/LocalServices.h"
#include "tools/playtest/WatchedTransport.h"

#include <utility>

namespace Velmora {
class Window;
} // namespace Velmora

namespace Velmora::Playtest {

// Why a command did not do what it should.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    std::string dataFolder;
    std::string contentFolder;
    std::string serverUrl;       // empty: the local services run in this process
    std::string gameDbPatchFile; // for those
    std::string language = "en";
    int width = 540;
    int height = 960;
};

struct LogLine {
    std::string level;
    std::string text;

    RECORD(level, text)
};

struct SeenNotification {
    std::string action; // scheduled, cancelled or shown
    int32_t id = 0;
    std::string group;
    std::string title;
    std::string text;
    int64_t delay = 0; // the seconds that were left until it was due

    RECORD(action, id, group, title, text, delay)
};

// What the game has done that a look at the screen does not show.
struct Events {
    std::vector<SeenRequest> requests;
    std::vector<std::string> sounds;
    std::vector<LogLine> log;
    std::vector<std::string> opened;
    std::vector<SeenNotification> notifications;
    int vibrations = 0;

    RECORD(requests, sounds, log, opened, notifications, vibrations)
};

// The world around the game. It goes on when the game is restarted.
struct Surroundings {
    double time = 0; // seconds since the playtest began
    Reachability network = Reachability::Wifi;
    std::vector<std::string> allowedErrors;
    std::vector<Fault> faults;
    std::vector<ServedRequest> journal;
    Events events;

    RECORD(time, network, allowedErrors, faults, journal, events)
};

// Where the virtual clock starts: where the last playtest in that folder left it, else at the newest of its files, else
// on a fixed date, so that a new folder gives the same run each time.
int64_t DateOfLastRun(const Path& dataFolder);

// One run of the real game, from its start until it is killed, with a virtual clock and a simulated device.
class Session {
public:
    Session(const Options& options, Surroundings surroundings);
    ~Session();

    // What a frame does once the clock has moved on. By default the game is updated and not drawn.
    void SetFrame(std::function<void()> frame) { m_Frame = std::move(frame); }

    void RunFrame();
    void RunFor(double seconds);
    // Throws `failure` if the condition does not come to hold in time.
    void RunUntil(const std::function<bool()>& condition, double seconds, const std::string& failure);
    double time() const { return m_Surroundings.time + m_Clock->Seconds(); }

    // A finger on screen points: it comes down, moves evenly for that long, and is lifted.
    void Touch(Vec2 from, Vec2 to, double seconds);
    void Tap(Vec2 point) { Touch(point, point, 2 * VirtualClock::FRAME); }

    void GoAway(double seconds);
    void SetNetwork(Reachability network) { m_Device->network = network; }
    void AddFault(std::string path, FaultMode mode, int count) { m_Web->AddFault(std::move(path), mode, count); }
    WatchedTransport& web() { return *m_Web; }

    void AllowErrors(std::string containing) { m_Surroundings.allowedErrors.push_back(std::move(containing)); }
    // The first error in the log since the last call that was not allowed.
    std::optional<std::string> TakeUnexpectedError() { return std::exchange(m_UnexpectedError, std::nullopt); }
    const Events& events();
    Events TakeEvents();

    // For the run that follows a kill. Nothing of the game is shut down.
    Surroundings HandOver();

private:
    void Connect(const Options& options);
    void OnLog(Log::Level level, std::string_view text);
    void KeepDate() const;

    Surroundings m_Surroundings;
    std::shared_ptr<VirtualClock> m_Clock;
    std::shared_ptr<SimulatedDevice> m_Device = std::make_shared<SimulatedDevice>();
    std::shared_ptr<WatchedTransport> m_Web;
    std::optional<LocalServices> m_Services;
    std::unique_ptr<Window> m_Window;
    std::function<void()> m_Frame;
    std::optional<std::string> m_UnexpectedError;
};

} // namespace Velmora::Playtest
