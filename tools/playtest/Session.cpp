/*
 * Runs the game in this process on a virtual clock, with a simulated device and a transport that
 * records web traffic. The constructor puts folders, window, clock, random seed, device, web and
 * hooks in place before it starts the game, and the destructor keeps the date and shuts the engine
 * down before it removes the hooks. RunFrame and GoAway move the clock, so waits, touches and
 * timeouts are counted in virtual seconds. Sounds, notifications and log lines are stored as they
 * occur, while requests, opened targets and vibrations are gathered when events() is called.
 */
#include "tools/playtest/Session.h"

#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Jobs.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/device/Folders.h"
#include "engine/device/Input.h"
#include "engine/device/NotificationCenter.h"
#include "engine/device/Window.h"
#include "engine/net/WebRequest.h"

namespace Velmora::Playtest {
namespace {

constexpr int64_t FIRST_DATE = 1'772'452'800'000; // 2 March 2026, noon

constexpr const char* DATE_FILE = "PlaytestDate";

// When anything in the folder was last written: for a player's own folder, the last time they played.
std::optional<int64_t> DateOfNewestFile(const Path& folder)
{
    std::optional<std::filesystem::file_time_type> newest;
    std::error_code error;
    // An error ends the walk instead of throwing, so a folder that does not exist simply yields no
    // date.
    for (auto entry = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code unreadable;
        const auto written = entry->last_write_time(unreadable);
        if (entry->is_regular_file(unreadable) && !unreadable && (!newest || written > *newest))
            newest = written;
    }
    if (!newest)
        return std::nullopt;
    // The file clock may count from another epoch than Unix time, so the date goes through the
    // system clock first.
    const auto date = std::chrono::file_clock::to_sys(*newest);
    return std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
}

void RunUnseenFrame()
{
    Engine::Update();
    Engine::EndFrame();
}

int FramesIn(double seconds)
{
    return static_cast<int>(std::lround(seconds / VirtualClock::FRAME));
}

SeenNotification Describe(NotificationChange change, const LocalNotification& notification)
{
    // The delay is cut to whole seconds: due in 2,500 ms gives 2, and an overdue one gives zero or
    // less.
    return {Strings::ToLowerAscii(ToString(change)),
            notification.id,
            notification.group,
            notification.title,
            notification.text,
            (notification.dueTime - Time::UnixMilliseconds()) / 1000};
}

} // namespace

int64_t DateOfLastRun(const Path& dataFolder)
{
    if (const Result<std::string> text = Files::Read(dataFolder / DATE_FILE)) {
        if (const std::optional<int64_t> date = Strings::Parse<int64_t>(*text))
            return *date;
    }
    return DateOfNewestFile(dataFolder).value_or(FIRST_DATE);
}

Session::Session(const Options& options, Surroundings surroundings)
    : m_Surroundings(std::move(surroundings)), m_Frame(&RunUnseenFrame)
{
    Folders::UseDataFolder(options.dataFolder);
    Game::UseContentFolder(options.contentFolder);

    Result<std::unique_ptr<Window>> window = Window::OpenOffscreen(options.width, options.height);
    if (!window)
        throw std::runtime_error(window.error());
    m_Window = *std::move(window);

    m_Clock = std::make_shared<VirtualClock>(DateOfLastRun(Folders::data()));
    Time::SetClock(m_Clock);
    Random::Seed(1);
    m_Device->language = options.language;
    m_Device->network = m_Surroundings.network;
    Device::SetServices(m_Device);
    Connect(options);

    // These three hooks capture `this`, so the destructor has to remove them. They are in place
    // before Game::Start so that the events of the start-up are recorded too.
    Log::SetSink([this](Log::Level level, std::string_view text) { OnLog(level, text); });
    SoundEngine::onEventPosted() += [this](const std::string& name) { m_Surroundings.events.sounds.push_back(name); };
    NotificationCenter::onChange() += [this](NotificationChange change, const LocalNotification& notification) {
        m_Surroundings.events.notifications.push_back(Describe(change, notification));
    };
    Game::Start();
}

Session::~Session()
{
    KeepDate();
    Engine::Shutdown();
    SoundEngine::onEventPosted().Clear();
    NotificationCenter::onChange().Clear();
    Web::SetTransport(nullptr);
    Log::SetSink(nullptr);
}

void Session::Connect(const Options& options)
{
    // From here on the transport keeps the faults and the journal, which is why HandOver reads
    // them back from it.
    m_Web = std::make_shared<WatchedTransport>(m_Surroundings.faults, std::move(m_Surroundings.journal));
    Web::SetTransport(m_Web);
    if (options.serverUrl.empty()) {
        const std::string gameDbPatch = options.gameDbPatchFile.empty() ? "" : *Files::Read(options.gameDbPatchFile);
        m_Services.emplace(LocalServices::Options{
            .dataFolder = Folders::data(), .contentFolder = Folders::content(), .gameDbPatch = gameDbPatch});
    }
    Game::UseServer(m_Services ? &*m_Services : nullptr, options.serverUrl);
}

void Session::RunFrame()
{
    m_Clock->Advance(VirtualClock::FRAME);
    if (Application::isQuitting())
        return;
    m_Frame();
    Jobs::WaitForWorkers();
}

void Session::RunFor(double seconds)
{
    for (int frames = FramesIn(seconds); frames > 0; --frames)
        RunFrame();
}

void Session::RunUntil(const std::function<bool()>& condition, double seconds, const std::string& failure)
{
    // The condition is tested before the first frame and again after the last: a budget of 3
    // frames allows 4 tests.
    for (int frames = FramesIn(seconds); !condition(); --frames) {
        if (frames <= 0)
            throw CommandError(fmt::format("{} after {} s", failure, seconds));
        RunFrame();
    }
}

void Session::Touch(Vec2 from, Vec2 to, double seconds)
{
    Input::PushTouch(0, TouchPhase::Began, from);
    RunFrame();
    // At least one step, so that the division below never has a zero under it. With 4 frames the
    // finger is at 1/4, 1/2, 3/4 and the end, and the frames for Began and Ended make it 6 in all.
    const int frames = std::max(FramesIn(seconds), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        Input::PushTouch(0, TouchPhase::Moved, Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        RunFrame();
    }
    Input::PushTouch(0, TouchPhase::Ended, to);
    RunFrame();
}

void Session::GoAway(double seconds)
{
    // The time passes in one jump, without frames. ShowDue must follow the jump to find the
    // notifications that fell due meanwhile.
    Engine::SetPaused(true);
    m_Clock->Advance(seconds);
    NotificationCenter::ShowDue();
    Engine::SetPaused(false);
    RunFrame();
}

Events Session::TakeEvents()
{
    Events taken = events();
    m_Surroundings.events = {};
    return taken;
}

Surroundings Session::HandOver()
{
    KeepDate();
    // Of this copy only the allowed errors are current; the rest is refreshed from the clock, the
    // device and the transport. time() already includes the earlier runs: 100 s before and 20 s
    // now hand over 120.
    Surroundings next = m_Surroundings;
    next.events = events();
    next.time = time();
    next.network = m_Device->network;
    next.faults = m_Web->faults();
    next.journal = m_Web->journal();
    return next;
}

void Session::OnLog(Log::Level level, std::string_view text)
{
    m_Surroundings.events.log.push_back({std::string(Log::NameOf(level)), std::string(text)});
    const auto allows = [text](const std::string& allowed) { return text.find(allowed) != text.npos; };
    if (level == Log::Level::Error && !m_UnexpectedError && std::ranges::none_of(m_Surroundings.allowedErrors, allows))
        m_UnexpectedError = text;
}

const Events& Session::events()
{
    Events& events = m_Surroundings.events;
    // Each source is emptied as it is read, so a second call adds nothing twice.
    std::ranges::move(m_Web->TakeRequests(), std::back_inserter(events.requests));
    for (std::string& target : std::exchange(m_Device->opened, {}))
        events.opened.push_back(std::move(target));
    events.vibrations += std::exchange(m_Device->vibrations, 0);
    return events;
}

void Session::KeepDate() const
{
    // A failure is only logged, since the destructor calls this too and must not throw.
    if (const Result<> written = Files::Write(Folders::data() / DATE_FILE, std::to_string(m_Clock->UnixMilliseconds()));
        !written)
        Log::Warning("{}", written.error());
}

} // namespace Velmora::Playtest
