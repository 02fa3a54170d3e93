/*
 * Keeps the loaded banks and turns event names into mixer commands. Initialize opens a session
 * that holds the folders, the banks and the queues; without one, loads fail and events and states
 * are ignored. PostEvent looks a name up at once but only queues what it finds, and RenderAudio
 * sounds the queue later. Unloading is queued in the same way until UnloadQueuedBanks.
 */
#include "engine/audio/SoundEngine.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Jobs.h"
#include "engine/device/Files.h"

namespace Velmora::SoundEngine {

namespace fs = std::filesystem;

namespace {

struct LoadedBank {
    std::shared_ptr<const SoundBank> bank;
    int loadCount = 0;
};

// Holds its own copy of the event and a share in the clip, so it can still be sounded if its bank
// is unloaded before RenderAudio.
struct PostedEvent {
    SoundEvent event;
    AudioClip clip;
};

struct Session {
    std::vector<fs::path> folders;
    std::map<std::string, LoadedBank> banks; // by file name
    std::vector<std::string> banksToUnload;
    std::vector<PostedEvent> postedEvents;
};

std::optional<Session> s_Session;

std::string FileNameOf(std::string_view bankName)
{
    return std::string(bankName) + (bankName.ends_with(SoundBank::EXTENSION) ? "" : SoundBank::EXTENSION);
}

// Returns a copy, so that a worker can search the folders without touching the session.
std::vector<fs::path> BankFolders()
{
    return s_Session ? s_Session->folders : std::vector<fs::path>();
}

Result<SoundBank> ReadBank(const std::vector<fs::path>& folders, const std::string& fileName)
{
    if (!Files::IsPlainName(fileName))
        return Failure{"Not a plain file name"};
    for (const fs::path& folder : folders) {
        // The first folder that has the file decides: if reading it fails, later folders are not
        // tried. With the error code, a folder that cannot be examined is passed over instead of
        // throwing.
        if (std::error_code ignored; fs::exists(folder / fileName, ignored))
            return SoundBank::Read(folder / fileName);
    }
    return Failure{"It is in none of the bank folders"};
}

Result<> Adopt(const std::string& fileName, Result<SoundBank> bank)
{
    if (!s_Session)
        return Failure{"The sound engine is not initialised"};
    if (!bank)
        return Failure{bank.error()};
    // A repeated load replaces the bank and raises the count, say from 1 to 2. Clips already
    // playing hold on to the earlier bank.
    LoadedBank& loaded = s_Session->banks[fileName];
    loaded.bank = std::make_shared<const SoundBank>(std::move(*bank));
    ++loaded.loadCount;
    return {};
}

// Needs a session. Banks are searched in the order of their file names, so the first of them wins
// if two define the same event.
std::optional<PostedEvent> FindEvent(const std::string& name)
{
    for (const auto& [fileName, loaded] : s_Session->banks) {
        const auto event = std::ranges::find(loaded.bank->events, name, &SoundEvent::name);
        if (event == loaded.bank->events.end())
            continue;
        if (event->action == SoundAction::Stop)
            return PostedEvent{*event, nullptr};
        // This pointer leads to the clip's bytes but shares ownership of the whole bank, which
        // therefore stays in memory while any of its clips is queued or playing.
        return PostedEvent{*event, AudioClip(loaded.bank, &loaded.bank->clips.at(event->clip))};
    }
    return std::nullopt;
}

void Sound(const PostedEvent& posted)
{
    const SoundEvent& event = posted.event;
    if (event.action == SoundAction::Stop) {
        if (event.clip.empty())
            mixer().StopBus(event.bus, event.fade);
        else
            mixer().Stop(event.clip, event.fade);
        return;
    }
    const bool loop = event.action != SoundAction::Play;
    // The clip's name is its tag in the mixer. A loop that is fading out does not count as
    // playing, so it can be started again.
    if (loop && mixer().IsPlaying(event.clip))
        return;
    // Must come before Play, or the new sound would fade out with the rest of its bus.
    if (event.action == SoundAction::Switch)
        mixer().StopBus(event.bus, event.fade);
    mixer().Play({.clip = posted.clip, .bus = event.bus, .tag = event.clip, .loop = loop, .fadeIn = event.fade});
}

} // namespace

Mixer& mixer()
{
    static Mixer instance;
    return instance;
}

Event<const std::string&>& onEventPosted()
{
    static Event<const std::string&> event;
    return event;
}

void Initialize()
{
    if (!s_Session)
        s_Session.emplace();
}

void Terminate()
{
    s_Session.reset();
    mixer().Reset();
}

bool isInitialized()
{
    return s_Session.has_value();
}

Result<> AddBankFolder(const fs::path& folder)
{
    if (!s_Session)
        return Failure{"The sound engine is not initialised"};
    s_Session->folders.push_back(folder);
    return {};
}

Result<> LoadBank(std::string_view name)
{
    const std::string fileName = FileNameOf(name);
    return Adopt(fileName, ReadBank(BankFolders(), fileName));
}

void LoadBankAsync(std::string_view name, Callback<bool> onDone)
{
    const std::string fileName = FileNameOf(name);
    Jobs::Run<Result<SoundBank>>([folders = BankFolders(), fileName] { return ReadBank(folders, fileName); },
                                 [fileName, onDone = std::move(onDone)](std::optional<Result<SoundBank>> bank) {
                                     // Adopt checks the session only now, because Terminate may
                                     // have been called during the reading. An empty result
                                     // becomes a failure, so onDone still hears of it.
                                     const Result<> loaded =
                                         Adopt(fileName, std::move(bank).value_or(Failure{"Reading was interrupted"}));
                                     if (!loaded)
                                         Log::Error("Cannot load the sound bank {}: {}", fileName, loaded.error());
                                     onDone(static_cast<bool>(loaded));
                                 });
}

void UnloadBank(std::string_view name)
{
    if (IsBankLoaded(name))
        s_Session->banksToUnload.push_back(FileNameOf(name));
}

void UnloadQueuedBanks()
{
    if (!s_Session)
        return;
    // Each entry takes one off the count: a bank loaded twice goes after two entries, and a third
    // finds nothing and is skipped.
    for (const std::string& fileName : std::exchange(s_Session->banksToUnload, {})) {
        const auto loaded = s_Session->banks.find(fileName);
        if (loaded != s_Session->banks.end() && --loaded->second.loadCount == 0)
            s_Session->banks.erase(loaded);
    }
}

bool IsBankLoaded(std::string_view name)
{
    return s_Session && s_Session->banks.contains(FileNameOf(name));
}

void PostEvent(const std::string& name)
{
    if (!s_Session)
        return;
    if (std::optional<PostedEvent> posted = FindEvent(name))
        s_Session->postedEvents.push_back(std::move(*posted));
    else
        Log::Warning("No loaded sound bank has the event \"{}\"", name);
    onEventPosted()(name);
}

void SetState(std::string_view group, std::string_view state)
{
    if (!s_Session)
        return;
    // Every match is applied, so one state can shape several buses. If two banks set the same bus,
    // the one whose file name sorts last prevails.
    for (const auto& [fileName, loaded] : s_Session->banks) {
        for (const SoundState& candidate : loaded.bank->states) {
            if (candidate.group == group && candidate.state == state)
                mixer().Apply(candidate);
        }
    }
}

void RenderAudio()
{
    if (!s_Session)
        return;
    for (const PostedEvent& posted : std::exchange(s_Session->postedEvents, {}))
        Sound(posted);
}

void Suspend()
{
    mixer().SetSuspended(true);
}

void WakeUp()
{
    mixer().SetSuspended(false);
}

} // namespace Velmora::SoundEngine
