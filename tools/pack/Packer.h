#pragma once

#include "engine/assets/BundleWriter.h"
#include "tools/pack/Source.h"
#include "tools/pack/WorkCache.h"

#include <functional>
#include <iosfwd>
#include <mutex>
#include <optional>

namespace Velmora {

// A bundle, and whether it comes with the application or from the content server.
struct BundleId {
    std::string name;
    bool isShipped = true;

    // The bundle behind `AppResources`.
    static BundleId Resources();
    static BundleId Embedded();
    static BundleId Downloaded(std::string_view name);
    // "embedded" for shipped content, else the downloaded bundle of that name.
    static BundleId EmbeddedOr(bool isShipped, std::string_view downloadedName);

    auto operator<=>(const BundleId&) const = default;
};

// Kinds of things that are not assets, for `Packer::Find`. A sound event's home is its bank.
inline constexpr std::string_view TEXT_KEY = "TextKey";
inline constexpr std::string_view SOUND_EVENT = "SoundEvent";
// By a background's name, the bank that holds its ambience.
inline constexpr std::string_view AMBIENCE = "Ambience";
inline constexpr std::string_view PLAYER_CHARACTER = "PlayerCharacter";
// A souvenir's home is its episode.
inline constexpr std::string_view SOUVENIR = "SouvenirOfEpisode";
// By its id, a side episode that was packed.
inline constexpr std::string_view SIDE_EPISODE = "SideEpisode";
// A key of the tables that the game fetches with the catalogue, text/side_episodes/*.csv.
inline constexpr std::string_view CATALOGUE_TEXT_KEY = "CatalogueTextKey";
// By its voiceName, a voice of a sound bank; its home is the bank.
inline constexpr std::string_view VOICE = "Voice";
// By its name, a character that has a stand to sit on, as the cat does.
inline constexpr std::string_view SEATED_CHARACTER = "SeatedCharacter";

// One run of the packer, and all that it offers to the steps. Every member but `Pack` is safe on any thread.
class Packer {
public:
    // Progress, warnings and errors go to `report`.
    Packer(std::filesystem::path source, std::filesystem::path out, std::ostream& report);

    // Runs every step, then writes what changed. After an error it writes nothing, says so, and returns false.
    bool Pack();

    const std::filesystem::path& source() const { return m_Source; }
    // The files with this extension (".svg") in a folder of the sources, sorted; none if there is no such folder.
    std::vector<std::filesystem::path> Sources(std::string_view folder, std::string_view extension) const;
    // The same, with those of the folders below it.
    std::vector<std::filesystem::path> SourcesBelow(std::string_view folder, std::string_view extension) const;

    // Queues work for a worker thread. What it throws becomes an error about `file`.
    void Queue(std::filesystem::path file, std::function<void()> task);
    // The same at once, on this thread.
    void Attempt(const std::filesystem::path& file, const std::function<void()>& task);
    // The result of slow work, made only if no earlier run had the same `inputs`: everything that the result depends
    // on, starting with a name for the recipe ("background 2") that is changed whenever the code of `make` changes.
    AssetFiles Cached(const std::filesystem::path& file, const std::vector<std::string_view>& inputs,
                      const std::function<AssetFiles()>& make);

    // `type` is the name of an `AssetType`. Throws if the bundle already has an asset of that name.
    void AddAsset(const BundleId& bundle, std::string_view type, std::string_view name, AssetFiles files);
    void AddText(const BundleId& bundle, std::string_view name, std::string text);
    // A loose file, by its path in the output folder.
    void AddFile(const std::filesystem::path& path, std::string bytes);

    // Records that a thing exists, for the checks of later phases. `AddAsset` does so for every asset.
    void Declare(std::string_view kind, std::string_view name, BundleId home);
    // Where the asset of this type, or the declared thing of this kind, was put.
    std::optional<BundleId> Find(std::string_view kind, std::string_view name) const;
    // The names of all the things of this kind, sorted.
    std::vector<std::string> Names(std::string_view kind) const;

    void Error(const std::filesystem::path& file, std::string_view message);
    // Of this run so far.
    int errorCount() const;
    void Warning(const std::filesystem::path& file, std::string_view message);
    // What the author may want to know of a file, such as how loud its sounds came out.
    void Note(const std::filesystem::path& file, std::string_view message);
    // What the output holds of a file, such as where an episode goes: told only once the output is written.
    void Outcome(const std::filesystem::path& file, std::string message);

private:
    struct Task {
        std::filesystem::path file;
        std::function<void()> work;
    };

    void RunQueuedTasks();
    void AddBundleFiles();
    void WriteOutput();
    void RemoveStaleFiles() const;

    std::filesystem::path m_Source;
    std::filesystem::path m_Out;
    std::ostream& m_Report;
    WorkCache m_Cache;

    mutable std::recursive_mutex m_Mutex;
    std::vector<Task> m_Tasks;
    size_t m_PackedCount = 0;
    std::map<BundleId, BundleWriter> m_Bundles;
    std::map<std::filesystem::path, std::string> m_Files;
    std::map<std::pair<std::string, std::string>, BundleId> m_Declared;
    std::vector<std::pair<std::filesystem::path, std::string>> m_Outcomes;
    int m_ErrorCount = 0;
};

} // namespace Velmora
