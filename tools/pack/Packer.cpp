/*
 * Runs the steps phase by phase and gathers in memory what they make: bundles, loose files and a
 * table of declared names that later phases ask about. Steps can queue tasks, which a few worker
 * threads finish before the next phase starts, so a phase can rely on what earlier ones declared.
 * The methods that record results share one recursive mutex, while the slow work itself runs
 * outside it. A phase with errors is the last to run, and writing starts only if there were none.
 */
#include "tools/pack/Packer.h"

#include "engine/assets/AppResources.h"
#include "tools/pack/Step.h"

#include <algorithm>
#include <atomic>
#include <fmt/core.h>
#include <ostream>
#include <thread>

namespace Velmora {

namespace fs = std::filesystem;

namespace {

// A folder that can't be opened gives an empty list, because the error code form of the iterator
// then starts at its end. The extension includes the dot and must match exactly, so ".SVG" is not
// found as ".svg".
template <class DirectoryIterator>
std::vector<fs::path> SortedFiles(const fs::path& folder, std::string_view extension)
{
    std::vector<fs::path> files;
    std::error_code noFolder;
    for (const fs::directory_entry& entry : DirectoryIterator(folder, noFolder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    // Directory iteration has no promised order.
    std::ranges::sort(files);
    return files;
}

} // namespace

BundleId BundleId::Resources()
{
    return {.name = AppResources::BUNDLE_NAME, .isShipped = true};
}

BundleId BundleId::Embedded()
{
    return {.name = "embedded", .isShipped = true};
}

BundleId BundleId::Downloaded(std::string_view name)
{
    return {.name = std::string(name), .isShipped = false};
}

BundleId BundleId::EmbeddedOr(bool isShipped, std::string_view downloadedName)
{
    return isShipped ? Embedded() : Downloaded(downloadedName);
}

Packer::Packer(fs::path source, fs::path out, std::ostream& report)
    : m_Source(std::move(source)), m_Out(std::move(out)), m_Report(report), m_Cache(m_Out / "cache")
{
}

bool Packer::Pack()
{
    for (const PackPhase phase : {PackPhase::Basics, PackPhase::Places, PackPhase::Episodes, PackPhase::Catalogue}) {
        // Each step has its own Attempt, so one that throws doesn't keep the others of its phase
        // from running and reporting their errors too.
        for (const Step::Function step : Step::InPhase(phase))
            Attempt(m_Source, [&] { step(*this); });
        RunQueuedTasks();
        if (m_ErrorCount > 0)
            break; // later phases would only complain of what this one could not pack
    }
    // Writing can fail as well, and that error is counted before the test below.
    if (m_ErrorCount == 0)
        Attempt(m_Out, [this] { WriteOutput(); });
    if (m_ErrorCount > 0) {
        m_Report << fmt::format("{} error(s), so nothing was written: the game keeps what the last good run packed\n",
                                m_ErrorCount);
        return false;
    }
    // Outcomes arrive in whatever order the workers finish; sorted, they read the same on each
    // run.
    std::ranges::sort(m_Outcomes);
    for (const auto& [file, message] : m_Outcomes)
        Note(file, message);
    return true;
}

std::vector<fs::path> Packer::Sources(std::string_view folder, std::string_view extension) const
{
    return SortedFiles<fs::directory_iterator>(m_Source / folder, extension);
}

std::vector<fs::path> Packer::SourcesBelow(std::string_view folder, std::string_view extension) const
{
    return SortedFiles<fs::recursive_directory_iterator>(m_Source / folder, extension);
}

void Packer::Queue(fs::path file, std::function<void()> task)
{
    const std::scoped_lock lock(m_Mutex);
    m_Tasks.push_back({std::move(file), std::move(task)});
}

AssetFiles Packer::Cached(const fs::path& file, const std::vector<std::string_view>& inputs,
                          const std::function<AssetFiles()>& make)
{
    const std::string key = WorkCache::KeyOf(inputs);
    if (auto earlier = m_Cache.Find(key))
        return std::move(*earlier);

    // Made without the lock, so workers don't wait for each other. If it throws, nothing is stored
    // and the next run tries again.
    AssetFiles files = make();
    m_Cache.Store(key, files);
    const std::scoped_lock lock(m_Mutex);
    // After an error nothing is written, but what was made is kept for the next run.
    m_Report << fmt::format("[{:3}] {} {}\n", ++m_PackedCount, m_ErrorCount == 0 ? "packed" : "made",
                            file.lexically_relative(m_Source).string())
             << std::flush;
    return files;
}

void Packer::AddAsset(const BundleId& bundle, std::string_view type, std::string_view name, AssetFiles files)
{
    const std::scoped_lock lock(m_Mutex);
    m_Bundles[bundle].Add(type, name, std::move(files));
    // Declare locks again on the same thread, which is why the mutex is recursive. It comes after
    // Add, so a refused duplicate doesn't change the declared home.
    Declare(type, name, bundle);
}

void Packer::AddText(const BundleId& bundle, std::string_view name, std::string text)
{
    AddAsset(bundle, TextAsset::TYPE, name, {{TextAsset::FILE, std::move(text)}});
}

void Packer::AddFile(const fs::path& path, std::string bytes)
{
    const std::scoped_lock lock(m_Mutex);
    // A second file for the same path replaces the first.
    m_Files[path] = std::move(bytes);
}

void Packer::Declare(std::string_view kind, std::string_view name, BundleId home)
{
    const std::scoped_lock lock(m_Mutex);
    // The last home wins: an asset added to the resources and then to "embedded" is found in
    // "embedded".
    m_Declared[{std::string(kind), std::string(name)}] = std::move(home);
}

std::optional<BundleId> Packer::Find(std::string_view kind, std::string_view name) const
{
    const std::scoped_lock lock(m_Mutex);
    const auto found = m_Declared.find({std::string(kind), std::string(name)});
    return found == m_Declared.end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::string> Packer::Names(std::string_view kind) const
{
    const std::scoped_lock lock(m_Mutex);
    std::vector<std::string> names;
    // The map is ordered by kind and then by name, so the names come out sorted without further
    // work.
    for (const auto& [key, home] : m_Declared) {
        if (key.first == kind)
            names.push_back(key.second);
    }
    return names;
}

void Packer::Error(const fs::path& file, std::string_view message)
{
    const std::scoped_lock lock(m_Mutex);
    ++m_ErrorCount;
    m_Report << fmt::format("{}: error: {}\n", file.string(), message) << std::flush;
}

int Packer::errorCount() const
{
    const std::scoped_lock lock(m_Mutex);
    return m_ErrorCount;
}

void Packer::Warning(const fs::path& file, std::string_view message)
{
    const std::scoped_lock lock(m_Mutex);
    m_Report << fmt::format("{}: warning: {}\n", file.string(), message) << std::flush;
}

void Packer::Note(const fs::path& file, std::string_view message)
{
    const std::scoped_lock lock(m_Mutex);
    m_Report << fmt::format("{}: {}\n", file.lexically_relative(m_Source).string(), message) << std::flush;
}

void Packer::Outcome(const fs::path& file, std::string message)
{
    const std::scoped_lock lock(m_Mutex);
    m_Outcomes.emplace_back(file, std::move(message));
}

void Packer::Attempt(const fs::path& file, const std::function<void()>& task)
{
    try {
        task();
    } catch (const std::exception& fault) {
        Error(file, fault.what());
    }
}

void Packer::RunQueuedTasks()
{
    constexpr unsigned MAX_WORKERS = 4;
    while (!m_Tasks.empty()) { // a task may queue more
        // Takes the whole batch while no worker is running, hence without the lock. Tasks queued
        // by this batch land in the emptied m_Tasks and run in the next round.
        const std::vector<Task> tasks = std::exchange(m_Tasks, {});
        // Must be declared before the workers, as must tasks: the threads use both, and are joined
        // when the vector is destroyed first at the end of the round.
        std::atomic<size_t> next = 0;
        // The core count may be reported as 0, which still gives one worker; 16 cores give four.
        std::vector<std::jthread> workers(std::clamp(std::thread::hardware_concurrency(), 1U, MAX_WORKERS));
        for (std::jthread& worker : workers) {
            worker = std::jthread([&] {
                // Each increment hands out an index once, so no task runs twice, and a worker with
                // a long task doesn't hold up the rest.
                for (size_t index = next++; index < tasks.size(); index = next++)
                    Attempt(tasks[index].file, tasks[index].work);
            });
        }
    }
}

} // namespace Velmora
