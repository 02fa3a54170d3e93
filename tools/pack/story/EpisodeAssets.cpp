/*
 * Gathers what a story's commands need from other bundles into a StoryAssetsInfo, and reports what
 * they cannot have. Each name is looked up in the packer for its home, the bundle that holds it.
 * Characters and backgrounds are listed only if their home is downloaded, while sound banks are
 * listed either way, in separate lists. One collector sees all the commands in turn and its lists
 * grow across them. Faults go to the report without a throw, so one run can tell of several, and
 * disabled commands are collected like the others.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "presentation/stage/BackgroundData.h"
#include "presentation/stage/CharacterData.h"
#include "story/Story.h"
#include "story/commands/Location.h"
#include "story/commands/MusicCommands.h"
#include "story/commands/ShowSouvenir.h"
#include "tools/pack/story/Episode.h"

namespace Velmora {

namespace {

class AssetCollector {
public:
    AssetCollector(BundleId episode, bool isSideEpisode, const EpisodeReport& report)
        : m_Episode(std::move(episode)), m_IsSideEpisode(isSideEpisode), m_Report(report)
    {
    }

    const StoryAssetsInfo& info() const { return m_Info; }

    void Collect(const Command& command)
    {
        // Any command can require a character, so this does not depend on its type.
        AddCharacter(command, command.requiredCharacter());
        if (const auto* location = dynamic_cast<const Location*>(&command))
            AddBackground(command, location->backgroundName());
        if (const auto* music = dynamic_cast<const MusicCommand*>(&command))
            AddSounds(command, music->event);
        if (const auto* show = dynamic_cast<const ShowSouvenir*>(&command))
            CheckSouvenir(*show);
    }

private:
    static void Add(std::vector<std::string>& names, const std::string& name)
    {
        // Keeps the names in the order of their first use, each once, however many commands share
        // it.
        if (std::ranges::count(names, name) == 0)
            names.push_back(name);
    }

    // An empty name is for the command's own check to complain of.
    std::optional<BundleId> Find(const Command& command, std::string_view kind, std::string_view noun,
                                 const std::string& name) const
    {
        const std::optional<BundleId> home = m_Report.packer.Find(kind, name);
        if (!home && !name.empty())
            m_Report.Error(command, fmt::format("unknown {} \"{}\"", noun, name));
        // Only this direction is a fault: a downloaded episode may use what is shipped. The home
        // is still returned, so the caller goes on to list the asset.
        if (home && !home->isShipped && m_Episode.isShipped)
            m_Report.Error(command, fmt::format("the episode is shipped, but the {} \"{}\" is downloaded", noun, name));
        return home;
    }

    void AddCharacter(const Command& command, const std::string& name)
    {
        const std::optional<BundleId> home = Find(command, CharacterData::TYPE, "character", name);
        if (home && !home->isShipped)
            Add(m_Info.additionalCharacterNames, name);
    }

    void AddBackground(const Command& command, const std::string& name)
    {
        const std::optional<BundleId> home = Find(command, BackgroundData::TYPE, "background", name);
        if (home && !home->isShipped)
            Add(m_Info.additionalBackgroundNames, name);
        // Asks the packer directly and not through Find, as a background without an ambience is no
        // fault.
        if (const std::optional<BundleId> bank = m_Report.packer.Find(AMBIENCE, name))
            AddBank(*bank);
    }

    void AddSounds(const Command& command, const std::string& events)
    {
        // "rain;wind" is looked up as two events. An unknown one is reported and the rest still
        // add their banks.
        for (const std::string& event : Strings::Split(events, ';')) {
            if (const std::optional<BundleId> bank = Find(command, SOUND_EVENT, "sound", event))
                AddBank(*bank);
        }
    }

    void AddBank(const BundleId& bank)
    {
        Add(bank.isShipped ? m_Info.includedSoundBanksNames : m_Info.additionalSoundBanksNames, bank.name);
    }

    void CheckSouvenir(const ShowSouvenir& command) const
    {
        // Ends here, so that the souvenir's name is not looked up and complained of as well.
        if (m_IsSideEpisode) {
            m_Report.Error(command,
                           "a side episode cannot show a souvenir: the gallery shows the souvenirs of the main "
                           "episodes only");
            return;
        }
        const std::optional<BundleId> home = Find(command, SOUVENIR, "souvenir", command.souvenirName());
        // Find has already reported an unknown souvenir. One that is found must have this very
        // episode's bundle as its home, and is not listed.
        if (home && *home != m_Episode)
            m_Report.Error(command,
                           fmt::format("the souvenir \"{}\" belongs to another episode", command.souvenirName()));
    }

    BundleId m_Episode;
    bool m_IsSideEpisode = false;
    const EpisodeReport& m_Report;
    StoryAssetsInfo m_Info;
};

} // namespace

StoryAssetsInfo CollectAssets(const Story& story, const BundleId& bundle, const EpisodeReport& report)
{
    AssetCollector collector(bundle, story.isSideEpisode(), report);
    for (const Command* command : story.object().GetComponentsInChildren<Command>())
        collector.Collect(*command);
    // Returned by value, which copies the lists before the local collector goes.
    return collector.info();
}

} // namespace Velmora
